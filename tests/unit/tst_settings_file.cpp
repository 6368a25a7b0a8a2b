#include "settings/SettingsFile.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kOld = "1,0,1,1,4,jdoe,00FF";
const QString kNew = QStringLiteral("0,1,0,0,9,someone-else,");

void Put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray Contents(const QString& path)
{
    return ReadSettingsFile(path).value_or(QByteArray("<unreadable>"));
}

// A program folder holding the old config.dat, and a config folder beside.
struct ProgramFolder {
    ProgramFolder()
    {
        QDir().mkpath(exeDir);
        Put(path, kOld);
    }
    QTemporaryDir dir;
    const QString exeDir = dir.filePath("app/");
    const QString configFolder = dir.filePath("config");
    const QString path = exeDir + "config.dat";
};

// Runs `save` in a child process that dies of SIGKILL where the seam says.
void InAChildThatIsKilled(const std::function<void()>& save)
{
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        save();
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

} // namespace

// config.dat under the faults of a disk: whatever fails, the old file
// stays whole, and the next run reads the right file.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void fullFileSystemKeepsTheOldFile();
    void killedSaveLeavesOldFileAndNoStray();
    void killedRewriteInPlaceIsFinishedNextStart_data();
    void killedRewriteInPlaceIsFinishedNextStart();
    void place_data();
    void place();
    void readOnlyFileMovesTheRunToTheConfigFolder();
    void saveKeepsTheFileMode_data();
    void saveKeepsTheFileMode();
    void writtenFileIsSyncedBeforeItCounts_data();
    void writtenFileIsSyncedBeforeItCounts();
    void linkedFileIsWrittenThrough_data();
    void linkedFileIsWrittenThrough();
};

void TestSettingsFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("shortWrite");
    QTest::addColumn<QString>("said");
    QTest::newRow("full disk") << ENOSPC << false << "No space left on device";
    QTest::newRow("device error") << EIO << false << "Input/output error";
    QTest::newRow("short write") << 0 << true << "Input/output error";
}

void TestSettingsFile::failedWriteKeepsTheOldFile()
{
    QFETCH(int, error);
    QFETCH(bool, shortWrite);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.dat");
    Put(path, kOld);
    SettingsWriteSeam failing;
    failing.write = [&](int fd, const QByteArray& bytes) {
        if (shortWrite)
            (void)::write(fd, bytes.constData(), std::size_t(bytes.size() / 2));
        errno = error;
        return false;
    };
    const SettingsWrite written = WriteSettingsFile(path, kNew, {}, failing);
    QVERIFY(!written);
    QCOMPARE(written.error, said);
    QCOMPARE(Contents(path), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.dat"});
}

// A small file system of its own, filled up: the save fails, the old file
// stays. Mounting needs the superuser (as on CI).
void TestSettingsFile::fullFileSystemKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath("small");
    QVERIFY(QDir().mkpath(mountPoint));
    const FullFileSystem small(mountPoint);
    if (!small.isMounted())
        QSKIP(kMountNotAllowed);
    const QString path = mountPoint + "/config.dat";
    Put(path, kOld);
    small.Fill();

    const SettingsWrite written = WriteSettingsFile(path, kNew + QString(8192, 'y'));
    QVERIFY(!written);
    QCOMPARE(written.error, QStringLiteral("No space left on device"));
    QCOMPARE(Contents(path), kOld);
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"config.dat", "filler"}));
}

// Killed after the new file is written and before it takes the old one's
// place: the old file is read next time, and the next start removes the
// new file left behind.
void TestSettingsFile::killedSaveLeavesOldFileAndNoStray()
{
    const ProgramFolder folder;
    const QString& exeDir = folder.exeDir;
    const QString& path = folder.path;
    InAChildThatIsKilled([&] {
        SettingsWriteSeam killed;
        killed.beforeCommit = [] { raise(SIGKILL); };
        WriteSettingsFile(path, kNew, {}, killed);
    });
    QCOMPARE(Contents(path), kOld);
    QCOMPARE(QDir(exeDir).entryList(QDir::Files | QDir::Hidden).size(), 2);  // the stray beside it

    const SettingsPlace place = SettingsPlace::Decide(exeDir, folder.configFolder);
    RecoverSettingsFiles(place);
    QCOMPARE(place.readFrom, path);
    QCOMPARE(QDir(exeDir).entryList(QDir::Files | QDir::Hidden), QStringList{"config.dat"});
}

void TestSettingsFile::killedRewriteInPlaceIsFinishedNextStart_data()
{
    QTest::addColumn<bool>("inTheMiddle");  // killed halfway through the rewrite, or before it began
    QTest::newRow("killed before the rewrite") << false;
    QTest::newRow("killed halfway through the rewrite") << true;
}

// A folder that takes no new files (the superuser's always do: the seam
// says so here) and a file that can be rewritten: a kill during the
// rewrite never leaves less than a whole line; the next start finishes it.
void TestSettingsFile::killedRewriteInPlaceIsFinishedNextStart()
{
    QFETCH(bool, inTheMiddle);
    const ProgramFolder folder;
    const QString& exeDir = folder.exeDir;
    const QString& configFolder = folder.configFolder;
    const QString& path = folder.path;
    InAChildThatIsKilled([&] {
        SettingsWriteSeam seam;
        seam.folderTakesFiles = [](const QString&) { return false; };
        if (inTheMiddle) {
            seam.write = [](int fd, const QByteArray& bytes) {
                (void)::write(fd, bytes.constData(), std::size_t(bytes.size() / 2));
                raise(SIGKILL);
                return false;
            };
        } else {
            seam.beforeCommit = [] { raise(SIGKILL); };
        }
        WriteSettingsFile(path, kNew, configFolder, seam);
    });
    if (!inTheMiddle)
        QCOMPARE(Contents(path), kOld);

    const SettingsPlace place = SettingsPlace::Decide(exeDir, configFolder);
    RecoverSettingsFiles(place);
    QCOMPARE(Contents(place.readFrom), kNew.toUtf8());
    QCOMPARE(QDir(configFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestSettingsFile::place_data()
{
    QTest::addColumn<QString>("beside");      // "file", "folder", "none"
    QTest::addColumn<QString>("inConfig");    // "none", "older", "newer", "same tick"
    QTest::addColumn<QString>("readFrom");    // "beside" or "config"
    QTest::addColumn<QString>("writeTo");
    QTest::addColumn<bool>("noted");
    QTest::newRow("first run") << "none" << "none" << "beside" << "beside" << false;
    QTest::newRow("file beside") << "file" << "none" << "beside" << "beside" << false;
    QTest::newRow("file beside, older copy in config") << "file" << "older" << "beside" << "beside" << false;
    QTest::newRow("the last save went to config") << "file" << "newer" << "config" << "config" << true;
    // File times may be as coarse as a few milliseconds: a short run's save
    // to the config folder can carry the very time of the file beside.
    QTest::newRow("the last save went to config, same tick") << "file" << "same tick" << "config" << "config" << true;
    QTest::newRow("folder in the file's place") << "folder" << "none" << "config" << "config" << true;
    QTest::newRow("folder in place, copy in config") << "folder" << "older" << "config" << "config" << true;
    QTest::newRow("moved: only the config copy") << "none" << "older" << "config" << "beside" << false;
}

// One place to read and write, decided at the start of a run.
void TestSettingsFile::place()
{
    QFETCH(QString, beside);
    QFETCH(QString, inConfig);
    QTemporaryDir dir;
    const QString exeDir = dir.filePath("app/");
    const QString configFolder = dir.filePath("config");
    QVERIFY(QDir().mkpath(exeDir));
    QVERIFY(QDir().mkpath(configFolder));
    const QString besidePath = exeDir + "config.dat";
    const QString configPath = configFolder + "/config.dat";
    const QDateTime then = QDateTime::currentDateTime().addSecs(-60);
    if (beside == "file")
        Put(besidePath, kOld);
    if (beside == "folder")
        QVERIFY(QDir().mkpath(besidePath));
    if (inConfig != "none") {
        Put(configPath, "0,0,0,0,4,config,");
        if (beside == "file") {
            QStringList aged{inConfig == "older" ? configPath : besidePath};
            if (inConfig == "same tick")
                aged = QStringList{configPath, besidePath};
            for (const QString& path : aged) {
                QFile older(path);
                QVERIFY(older.open(QIODevice::ReadWrite));
                QVERIFY(older.setFileTime(then, QFileDevice::FileModificationTime));
            }
        }
    }
    const SettingsPlace place = SettingsPlace::Decide(exeDir, configFolder);
    QFETCH(QString, readFrom);
    QFETCH(QString, writeTo);
    QFETCH(bool, noted);
    QCOMPARE(place.readFrom, readFrom == "beside" ? besidePath : configPath);
    QCOMPARE(place.writeTo, writeTo == "beside" ? besidePath : configPath);
    QCOMPARE(!place.note.isEmpty(), noted);
}

// Read-only config.dat in a folder that takes files: the run reads and
// writes the config folder's copy, and so does the next.
void TestSettingsFile::readOnlyFileMovesTheRunToTheConfigFolder()
{
    if (geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    QTemporaryDir dir;
    const QString exeDir = dir.filePath("app/");
    const QString configFolder = dir.filePath("config");
    QVERIFY(QDir().mkpath(exeDir));
    const QString besidePath = exeDir + "config.dat";
    Put(besidePath, kOld);
    QVERIFY(QFile::setPermissions(besidePath, QFile::ReadOwner));
    SettingsPlace place = SettingsPlace::Decide(exeDir, configFolder);
    QCOMPARE(place.readFrom, besidePath);
    QCOMPARE(place.writeTo, configFolder + "/config.dat");
    QVERIFY(place.note.contains("cannot be written"));
    QVERIFY(WriteSettingsFile(place.writeTo, kNew));
    place = SettingsPlace::Decide(exeDir, configFolder);
    QCOMPARE(Contents(place.readFrom), kNew.toUtf8());
    QCOMPARE(Contents(besidePath), kOld);
}

void TestSettingsFile::saveKeepsTheFileMode_data()
{
    QTest::addColumn<int>("mode");  // -1: no file before the save
    QTest::addColumn<int>("after");
    QTest::newRow("readable by all") << 0644 << 0644;
    QTest::newRow("readable by the group") << 0640 << 0640;
    QTest::newRow("the user's alone") << 0600 << 0600;
    QTest::newRow("a new file is the user's alone") << -1 << 0600;
}

// A save replaces the file with a new one: the new one takes the old one's
// mode, which its user may have set for a reason (a shared install, a
// backup's reader); the first one is private, as it holds the password.
void TestSettingsFile::saveKeepsTheFileMode()
{
    QFETCH(int, mode);
    QFETCH(int, after);
    ProgramFolder folder;
    if (mode < 0)
        QVERIFY(QFile::remove(folder.path));
    else
        QCOMPARE(chmod(QFile::encodeName(folder.path).constData(), mode_t(mode)), 0);
    QVERIFY(WriteSettingsFile(folder.path, kNew));
    QCOMPARE(Contents(folder.path), kNew.toUtf8());
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(folder.path).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), after);
}

void TestSettingsFile::writtenFileIsSyncedBeforeItCounts_data()
{
    QTest::addColumn<bool>("folderTakesFiles");
    QTest::addColumn<QStringList>("steps");
    // The new file is on the disk before it takes the old one's place: a
    // power cut after the rename leaves the new line, never an empty file.
    QTest::newRow("new file beside") << true << QStringList{"write", "sync", "commit"};
    // The journal holds the line before the rewrite; the rewrite is on the
    // disk before the journal goes.
    QTest::newRow("rewrite in place") << false << QStringList{"commit", "write", "sync"};
}

void TestSettingsFile::writtenFileIsSyncedBeforeItCounts()
{
    QFETCH(bool, folderTakesFiles);
    ProgramFolder folder;
    QStringList steps;
    SettingsWriteSeam seam;
    seam.write = [&](int fd, const QByteArray& bytes) {
        steps << "write";
        return write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    };
    seam.sync = [&](int fd) {
        steps << "sync";
        return fsync(fd) == 0;
    };
    seam.beforeCommit = [&] { steps << "commit"; };
    seam.folderTakesFiles = [folderTakesFiles](const QString&) { return folderTakesFiles; };
    QVERIFY(WriteSettingsFile(folder.path, kNew, folder.configFolder, seam));
    QTEST(steps, "steps");
    QCOMPARE(Contents(folder.path), kNew.toUtf8());
}

void TestSettingsFile::linkedFileIsWrittenThrough_data()
{
    QTest::addColumn<QString>("target");  // as the link names it
    QTest::addColumn<bool>("chain");      // a link to a link to the file
    QTest::newRow("absolute") << "ABS" << false;
    QTest::newRow("relative") << "../kept/config.dat" << false;
    QTest::newRow("a chain of links") << "../kept/config.dat" << true;
}

// A config.dat that is a link to a file kept elsewhere (a dotfiles folder):
// the save replaces that file, whole and synced beside it, and the link
// stays, so that the next read finds the new line and no old line is left.
void TestSettingsFile::linkedFileIsWrittenThrough()
{
    QFETCH(QString, target);
    QFETCH(bool, chain);
    ProgramFolder folder;
    const QString kept = folder.dir.filePath("kept/config.dat");
    QVERIFY(QDir().mkpath(folder.dir.filePath("kept")));
    Put(kept, kOld);
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::remove(folder.path));
    if (target == "ABS")
        target = kept;
    if (chain) {
        QVERIFY(QFile::link(target, folder.exeDir + "middle.dat"));
        QVERIFY(QFile::link("middle.dat", folder.path));
    } else {
        QVERIFY(QFile::link(target, folder.path));
    }

    const SettingsPlace place = SettingsPlace::Decide(folder.exeDir, folder.configFolder);
    QCOMPARE(place.writeTo, folder.path);
    QCOMPARE(WriteSettingsFile(place.writeTo, kNew, place.journalFolder).error, QString());
    QVERIFY(QFileInfo(folder.path).isSymLink());
    QCOMPARE(Contents(kept), kNew.toUtf8());
    QCOMPARE(Contents(folder.path), kNew.toUtf8());
    // Nothing of the save left beside either.
    QCOMPARE(QDir(folder.dir.filePath("kept")).entryList(QDir::Files | QDir::Hidden), QStringList{"config.dat"});
    QCOMPARE(QDir(folder.exeDir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), chain ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
