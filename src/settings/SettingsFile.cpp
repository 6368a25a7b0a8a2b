#include "SettingsFile.h"

#include <QCoreApplication>

#include "desktop/FileDescriptorIo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSettingsFileName = QStringLiteral("config.dat");
// A new file of a save, until it takes the settings file's place.
const char kSavingSuffix[] = ".saving-";
// The line a rewrite in place is writing, and where: "path\nline".
const QString kJournalName = QStringLiteral("config.dat.in-place");

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool WriteAll(const SettingsWriteSeam& seam, int fd, const QByteArray& bytes)
{
    return seam.write ? seam.write(fd, bytes) : WriteFully(fd, bytes.constData(), std::size_t(bytes.size()));
}

bool Sync(const SettingsWriteSeam& seam, int fd)
{
    return seam.sync ? seam.sync(fd) : fsync(fd) == 0;
}

// The bytes written whole and synced into a new file beside `path`, which
// then takes its place. Empty when done, else what went wrong.
QString ReplaceFile(const QString& path, const QByteArray& bytes, const SettingsWriteSeam& seam)
{
    QByteArray temp = QFile::encodeName(path) + kSavingSuffix + "XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return ErrorText(errno);
    // The file keeps the permissions it had; a new one is the user's alone.
    struct stat old { };
    if (stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(fd, old.st_mode & 07777);
    bool written = WriteAll(seam, fd, bytes);
    int error = written ? 0 : (errno ? errno : EIO);
    if (written && !Sync(seam, fd)) {
        written = false;
        error = errno;
    }
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && seam.beforeCommit)
        seam.beforeCommit();
    // A folder in the file's place would take the new file inside it.
    struct stat info { };
    if (written && lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        written = false;
        error = EISDIR;
    }
    if (written && rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(temp.constData());
        return ErrorText(error);
    }
    return {};
}

// The file rewritten where it stands: for a folder that takes no new files.
QString RewriteInPlace(const QString& path, const QByteArray& bytes, const SettingsWriteSeam& seam)
{
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ErrorText(errno);
    bool written = ftruncate(fd, 0) == 0 && WriteAll(seam, fd, bytes) && Sync(seam, fd);
    int error = written ? 0 : (errno ? errno : EIO);
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    return written ? QString() : ErrorText(error);
}

bool FolderTakesFiles(const QString& folder)
{
    return access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// The file a link at `path` names (through every link of a chain), else
// `path` itself: a save replaces the file the user pointed the link at and
// keeps the link, as an editor does.
QString FileWrittenFor(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;  // a link to nothing yet names the file to make
}

}  // namespace

SettingsPlace SettingsPlace::Decide(const QString& exeDir, const QString& configFolder)
{
    const QString folder = configFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/larkspur-mail-checker")
        : configFolder;
    const QString beside = exeDir + kSettingsFileName;
    SettingsPlace place;
    place.inConfigFolder = folder + QLatin1Char('/') + kSettingsFileName;
    place.journalFolder = folder;

    const QFileInfo besideInfo(beside);
    const QFileInfo configInfo(place.inConfigFolder);
    bool besideUsable = false;
    if (besideInfo.exists() && !besideInfo.isFile()) {
        place.note = QCoreApplication::translate("SettingsFile", "%1 is not a file").arg(beside);
    } else if (besideInfo.exists() && access(QFile::encodeName(beside).constData(), W_OK) != 0) {
        place.note =
            QCoreApplication::translate("SettingsFile", "%1 cannot be written (%2)").arg(beside, ErrorText(errno));
    } else {
        // An install for all users writes nothing beside the program: no news.
        besideUsable = besideInfo.exists() || FolderTakesFiles(besideInfo.absolutePath());
    }
    // The last run could not save beside the program: its settings are the
    // config folder's. (Not older: file times may be as coarse as a few
    // milliseconds, and a short run saves within them.)
    if (besideUsable && besideInfo.exists() && configInfo.isFile()
        && configInfo.lastModified() >= besideInfo.lastModified()) {
        besideUsable = false;
        place.note =
            QCoreApplication::translate("SettingsFile", "the settings were last saved to %1").arg(place.inConfigFolder);
    }
    place.writeTo = besideUsable ? beside : place.inConfigFolder;
    const QString other = besideUsable ? place.inConfigFolder : beside;
    place.readFrom = QFileInfo(place.writeTo).isFile() || !QFileInfo(other).isFile() ? place.writeTo : other;
    return place;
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

SettingsWrite WriteSettingsFile(const QString& givenPath, const QString& line, const QString& journalFolder,
                                const SettingsWriteSeam& seam)
{
    const bool linked = QFileInfo(givenPath).isSymLink();
    const QString path = FileWrittenFor(givenPath);
    const QFileInfo info(path);
    // The config folder may not be there yet; a link's target folder is the user's to make.
    if (!linked)
        QDir().mkpath(info.absolutePath());
    const QByteArray bytes = line.toUtf8();
    const bool folderTakesFiles = seam.folderTakesFiles ? seam.folderTakesFiles(info.absolutePath())
                                                        : FolderTakesFiles(info.absolutePath());
    if (folderTakesFiles || !info.isFile())
        return {ReplaceFile(path, bytes, seam)};

    // A folder the user cannot write holding a file the user can: the file
    // is rewritten in place rather than the settings lost, its new line
    // kept elsewhere until the rewrite is done.
    if (journalFolder.isEmpty() || !QDir().mkpath(journalFolder))
        return {
            QCoreApplication::translate("SettingsFile", "no folder to keep the new settings in while %1 is rewritten")
                .arg(path)};
    const QString journal = journalFolder + QLatin1Char('/') + kJournalName;
    if (QString error = ReplaceFile(journal, QFile::encodeName(info.absoluteFilePath()) + '\n' + bytes, {});
        !error.isEmpty())
        return {error};
    if (seam.beforeCommit)
        seam.beforeCommit();
    if (QString error = RewriteInPlace(path, bytes, seam); !error.isEmpty())
        return {error};  // the journal stays: the next start finishes the rewrite
    QFile::remove(journal);
    return {};
}

void RecoverSettingsFiles(const SettingsPlace& place)
{
    const QString journal = place.journalFolder + QLatin1Char('/') + kJournalName;
    if (const std::optional<QByteArray> kept = ReadSettingsFile(journal)) {
        const qsizetype end = kept->indexOf('\n');
        const QString path = QFile::decodeName(kept->left(end));
        const QByteArray line = kept->mid(end + 1);
        // Only a journal of one of this run's two files.
        const bool ours = end > 0
            && (QFileInfo(path) == QFileInfo(place.writeTo) || QFileInfo(path) == QFileInfo(place.readFrom));
        if (!ours || ReadSettingsFile(path) == line || RewriteInPlace(path, line, {}).isEmpty())
            QFile::remove(journal);
    }
    // New files of a save killed before they took their place.
    for (const QString& file : {place.writeTo, place.readFrom, place.inConfigFolder, FileWrittenFor(place.writeTo)}) {
        const QFileInfo info(file);
        const QStringList strays = QDir(info.absolutePath())
                                       .entryList({info.fileName() + QLatin1String(kSavingSuffix) + QLatin1Char('*')},
                                                  QDir::Files | QDir::Hidden);
        for (const QString& stray : strays)
            QFile::remove(info.absolutePath() + QLatin1Char('/') + stray);
    }
}
