#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kSettingsFileName = QStringLiteral("config.dat");

} // namespace

SettingsFiles SettingsFiles::For(const QString& exeDir, const QString& configFolder)
{
    const QString folder = configFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/larkspur-mail-checker")
        : configFolder;
    return {exeDir + kSettingsFileName, folder + QLatin1Char('/') + kSettingsFileName};
}

QString SettingsFiles::toWrite() const
{
    const QFileInfo beside(besideExecutable);
    const QFileInfo folder(beside.absolutePath());
    const bool folderTakesFiles = folder.isDir() && folder.isWritable();
    return folderTakesFiles || (beside.isFile() && beside.isWritable()) ? besideExecutable : inConfigFolder;
}

QString SettingsFiles::toRead() const
{
    const QString written = toWrite();
    if (QFileInfo::exists(written))
        return written;
    return written == besideExecutable ? inConfigFolder : besideExecutable;
}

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
    // The config folder may not be there yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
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
