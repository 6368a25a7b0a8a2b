#include "SettingsFile.h"

#include <QFile>
#include <QSaveFile>

std::optional<QByteArray> ReadSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line counts; a sane settings line is far below this.
    constexpr qint64 kMaxRead = 64 * 1024;
    QByteArray content = file.read(kMaxRead);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

bool WriteSettingsFile(const QString& path, const QString& line, const std::function<void()>& beforeCommit)
{
    QSaveFile file(path);
    // A folder the user cannot write holding a file the user can: the file
    // is rewritten in place rather than the settings lost.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = line.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (beforeCommit)
        beforeCommit();
    return file.commit();
}
