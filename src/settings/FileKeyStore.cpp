/*
 * Keeps a SecretKey in password.key inside a per-user folder. loadOrCreateKey drives the order: it
 * makes the folder owner-only, loads an existing key, moves a wrong-sized file aside, and only
 * then writes a new random key with exclusive creation.
 */
#include "FileKeyStore.h"

#include "desktop/FileDescriptorIo.h"
#include "desktop/Log.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kKeyFileName[] = "password.key";

}  // namespace

FileKeyStore::FileKeyStore(QString folder)
    : m_folder(std::move(folder))
{
}

QString FileKeyStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/larkspur-mail-checker");
}

QString FileKeyStore::keyPath() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(kKeyFileName);
}

bool FileKeyStore::ensureFolder() const
{
    const QByteArray path = QFile::encodeName(m_folder);
    // Parent folders are made with default permissions; only the last one is created by mkdir with
    // mode 0700.
    QDir().mkpath(QFileInfo(m_folder).absolutePath());
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info { };
    // lstat is used, so a symlink in the folder's place fails S_ISDIR instead of being followed.
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    return (info.st_mode & 077) == 0 || chmod(path.constData(), 0700) == 0;
}

std::optional<SecretKey> FileKeyStore::loadKey() const
{
    const QByteArray path = QFile::encodeName(keyPath());
    const int fd = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<SecretKey> result;
    struct stat info { };
    SecretKey key;
    // The checks run on the open descriptor, so they describe the very file that is read. A wider
    // mode is narrowed to 0600 before reading.
    if (key.valid() && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
        && info.st_size == off_t(SecretKey::kSize) && ((info.st_mode & 077) == 0 || fchmod(fd, 0600) == 0)
        && ReadFully(fd, key.data(), SecretKey::kSize))
        result.emplace(std::move(key));
    close(fd);
    return result;
}

bool FileKeyStore::setAsideUnusableKey() const
{
    const QByteArray path = QFile::encodeName(keyPath());
    struct stat info { };
    if (lstat(path.constData(), &info) != 0)
        return errno == ENOENT;  // nothing there: room for a new one
    // Only a file of the user's own that cannot be a key; anything else
    // (another owner's file, a link, a folder) is left alone.
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_size == off_t(SecretKey::kSize))
        return false;
    // Never deleted: kept beside under a name of its own.
    for (int n = 1; n < 1000; ++n) {
        const QByteArray aside = path + ".unusable-" + QByteArray::number(n);
        // link fails with EEXIST when a name is taken, so names are tried from .unusable-1 upwards
        // without overwriting. The original is unlinked only once the new name exists.
        if (link(path.constData(), aside.constData()) == 0) {
            unlink(path.constData());
            qCWarning(lcSettings, "the key file %s could not be used; it is kept as %s and a new key made",
                      path.constData(), aside.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

std::optional<SecretKey> FileKeyStore::loadOrCreateKey() const
{
    if (!ensureFolder())
        return std::nullopt;
    if (std::optional<SecretKey> existing = loadKey())
        return existing;
    if (!setAsideUnusableKey())
        return std::nullopt;

    const QByteArray path = QFile::encodeName(keyPath());
    SecretKey key = SecretKey::Random();
    if (!key.valid())
        return std::nullopt;
    // O_EXCL: a file that appeared meanwhile (or a planted link) is never overwritten.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    const bool written = WriteFully(fd, key.data(), SecretKey::kSize) && fsync(fd) == 0;
    close(fd);
    // A failed write or fsync removes the file again, so no short key file is left for the next
    // load.
    if (!written) {
        unlink(path.constData());
        return std::nullopt;
    }
    return key;
}
