#include "RuntimeDir.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsPrivateFolder(const QByteArray& path)
{
    struct stat info { };
    if (lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// The folder made 0700 if missing; nullopt unless it then is ours alone.
std::optional<QString> OwnPrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    if (!IsPrivateFolder(path))
        return std::nullopt;
    return folder;
}

QString TempFallback(const QString& temp)
{
    return temp + QStringLiteral("/larkspur-mail-checker-") + QString::number(geteuid());
}

}  // namespace

std::optional<QString> PrivateRuntimeDir()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime))
        return QString::fromLocal8Bit(runtime);

    const QString fallback = TempFallback(QDir::tempPath());
    if (std::optional<QString> folder = OwnPrivateFolder(fallback))
        return folder;
    // The name in the shared temp folder is taken by someone else (another
    // owner, open modes, a link): the user's own cache folder instead.
    return PrivateCacheDir();
}

std::optional<QString> PrivateCacheDir()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return std::nullopt;
    return OwnPrivateFolder(cache + QStringLiteral("/larkspur-mail-checker"));
}

QStringList PossibleRuntimeDirs()
{
    // The session's runtime folder as logind makes it, whether or not this
    // environment names it, and the fallback in the temp folder.
    const QStringList candidates{
        qEnvironmentVariable("XDG_RUNTIME_DIR"),
        QStringLiteral("/run/user/") + QString::number(geteuid()),
        TempFallback(QDir::tempPath()),
    };
    QStringList folders;
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && !folders.contains(folder) && IsPrivateFolder(QFile::encodeName(folder)))
            folders << folder;
    }
    return folders;
}
