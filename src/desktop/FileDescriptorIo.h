#pragma once

#include <cstddef>

// Whole reads and writes on a file descriptor: short transfers continue,
// interruptions are retried. False when the descriptor ends or fails first.
bool ReadFully(int fd, void* buffer, std::size_t size);
bool WriteFully(int fd, const void* buffer, std::size_t size);
