/*
 * Loops read or write until size bytes have moved, retrying EINTR. A zero return (end of file, or
 * nothing written) or any other error gives false, and the number of bytes already moved is not
 * reported. A size of 0 returns true without a call.
 */
#include "FileDescriptorIo.h"

#include <cerrno>
#include <unistd.h>

bool ReadFully(int fd, void* buffer, std::size_t size)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

bool WriteFully(int fd, const void* buffer, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += std::size_t(put);
    }
    return true;
}
