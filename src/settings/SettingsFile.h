#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// config.dat in the executable's folder. Reading gives the whole content
// (the caller takes its first line); nullopt when it cannot be read.
std::optional<QByteArray> ReadSettingsFile(const QString& path);

// Replaces the file with exactly `line` (no line end) in one step: until the
// new content is complete and flushed, the old file stays whole. The hook
// runs after the write and before the replace (tests end the process there).
bool WriteSettingsFile(const QString& path, const QString& line, const std::function<void()>& beforeCommit = {});
