#include "app/CCheckerApp.h"
#include "app/CCheckerDlg.h"
#include "app/SingleInstance.h"
#include "desktop/AppInfo.h"
#include "desktop/RuntimeDir.h"
#include "support/FullFileSystem.h"
#include "support/IsolatedWindowConfig.h"
#include "presentation/NewMailsPage.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kProcessTimeoutMs = 30000;

} // namespace

// One copy per user: the real program started as a second copy, and two
// copies started at once.
class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void secondStartShowsHiddenWindow();
    void twoCopiesAtOnceLeaveOne();
    void spoiledLockIsTakenOver_data();
    void spoiledLockIsTakenOver();
    void foreignFallbackFolderIsNotUsed_data();
    void foreignFallbackFolderIsNotUsed();
    void lockThatCannotBeMadeGoesToTheCacheFolder_data();
    void lockThatCannotBeMadeGoesToTheCacheFolder();
    void lockInNeitherPlaceStopsTheStart();
    void copyInTheOtherPlaceIsFoundOnceTheFirstFrees();
    void copyOfAnotherRuntimeFolderIsFound();
    void pageOnAFullRuntimeFolderIsNotWritten();

private:
    QProcess* startProgram();

    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_program;
};

void TestSingleInstance::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    const QString runtime = m_scratch->filePath("runtime");
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // The program keeps its files beside itself: run a copy in the scratch folder.
    m_program = m_scratch->filePath("larkspur-mail-checker");
    QVERIFY(QFile::copy(QStringLiteral(LARKSPUR_PROGRAM), m_program));
    QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcess* TestSingleInstance::startProgram()
{
    auto* process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", m_scratch->filePath("home"));
    environment.insert("XDG_DATA_HOME", m_scratch->filePath("data"));
    environment.insert("XDG_CONFIG_HOME", m_scratch->filePath("config"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(m_program, {});
    return process;
}

void TestSingleInstance::secondStartShowsHiddenWindow()
{
    SingleInstance first(QString::fromUtf8(kMutexName));
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    QWebEngineProfile profile;
    const auto parts = IsolatedWatch(&profile);
    CCheckerDlg window(IsolatedWindowConfig(m_scratch->path(), &profile, *parts));
    window.OnInitDialog();
    connect(&first, &SingleInstance::showRequested, &window, &CCheckerDlg::BringToFront);
    window.showMinimized();
    window.hide();  // as when minimised to the tray

    QProcess* second = startProgram();
    QVERIFY(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, kProcessTimeoutMs));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
    QVERIFY(!window.isMinimized());
}

void TestSingleInstance::twoCopiesAtOnceLeaveOne()
{
    QProcess* a = startProgram();
    QProcess* b = startProgram();
    auto running = [&] { return int(a->state() != QProcess::NotRunning) + int(b->state() != QProcess::NotRunning); };
    QVERIFY(QTest::qWaitFor([&] { return running() == 1; }, kProcessTimeoutMs));
    QTest::qWait(2000);
    QCOMPARE(running(), 1);
    QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess* survivor = ended == a ? b : a;
    QCOMPARE(ended->exitCode(), 0);

    // The survivor ends on SIGTERM as on a close request, with status 0.
    ::kill(pid_t(survivor->processId()), SIGTERM);
    QVERIFY(QTest::qWaitFor([&] { return survivor->state() == QProcess::NotRunning; }, kProcessTimeoutMs));
    QCOMPARE(survivor->exitStatus(), QProcess::NormalExit);
    QCOMPARE(survivor->exitCode(), 0);
}

// A lock no running copy answers for never keeps the program from starting,
// whatever it holds.
void TestSingleInstance::spoiledLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("holder dead")
        << QByteArray("2147483646\nlarkspur-mail-checker\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x7f\x00not a lock at all\n\n\n", 23);
    // A live process of someone else's (a reused id): still no copy of ours.
    QTest::newRow("holder alive but not us")
        << QByteArray("1\nsystemd\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

void TestSingleInstance::spoiledLockIsTakenOver()
{
    QFETCH(QByteArray, content);
    const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/" + kMutexName + "-" + QString::number(geteuid());
    QFile lock(base + ".lock");
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();
    SingleInstance instance(QString::fromUtf8(kMutexName));
    QCOMPARE(instance.claim(), SingleInstance::Claim::First);

    // And the copy that took it over answers the next one.
    QProcess* second = startProgram();
    QSignalSpy shown(&instance, &SingleInstance::showRequested);
    QVERIFY(shown.wait(kProcessTimeoutMs));
    QVERIFY(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, kProcessTimeoutMs));
    QCOMPARE(second->exitCode(), 0);
}

void TestSingleInstance::foreignFallbackFolderIsNotUsed_data()
{
    QTest::addColumn<QString>("taken");
    QTest::newRow("open to everyone") << "mode";
    QTest::newRow("a link to a folder of ours") << "link";
    if (geteuid() == 0)
        QTest::newRow("owned by someone else") << "owner";
}

// Without $XDG_RUNTIME_DIR the meeting place is a folder of the user's in
// the temp folder; when that name is taken by someone else, the user's
// cache folder takes its place, and there is still a lock.
void TestSingleInstance::foreignFallbackFolderIsNotUsed()
{
    QFETCH(QString, taken);
    const QString temp = m_scratch->filePath("tmp");
    const QString cache = m_scratch->filePath("cache");
    QVERIFY(QDir().mkpath(temp));
    const QString squatted = temp + "/larkspur-mail-checker-" + QString::number(geteuid());
    if (taken == "link") {
        QVERIFY(QDir().mkpath(m_scratch->filePath("elsewhere")));
        QVERIFY(QFile::link(m_scratch->filePath("elsewhere"), squatted));
    } else {
        QVERIFY(QDir().mkpath(squatted));
        if (taken == "mode")
            QVERIFY(::chmod(QFile::encodeName(squatted).constData(), 0777) == 0);
        else
            QVERIFY(::chown(QFile::encodeName(squatted).constData(), 65534, 65534) == 0);
    }
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
    const std::optional<QString> folder = PrivateRuntimeDir();
    qunsetenv("TMPDIR");
    qunsetenv("XDG_CACHE_HOME");
    QVERIFY(folder);
    QCOMPARE(*folder, cache + "/larkspur-mail-checker");
    QCOMPARE(QFileInfo(*folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup),
             QFile::Permissions());
    QVERIFY(QFileInfo(*folder).isDir() && !QFileInfo(*folder).isSymLink());
}

void TestSingleInstance::lockThatCannotBeMadeGoesToTheCacheFolder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a folder where the lock goes") << "folder";
    QTest::newRow("a full runtime folder") << "full";
    QTest::newRow("no private runtime folder") << "none";
}

// Where the runtime folder cannot hold the lock, the user's cache folder
// does: the copy runs, and a second copy meets it there.
void TestSingleInstance::lockThatCannotBeMadeGoesToTheCacheFolder()
{
    QFETCH(QString, fault);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString name = QString::fromUtf8(kMutexName);
    const QString lockName = name + "-" + QString::number(geteuid()) + ".lock";
    std::optional<FullFileSystem> full;
    QStringList folders{runtime};
    if (fault == "folder") {
        QVERIFY(QDir().mkpath(runtime + "/" + lockName + "/inside"));
    } else if (fault == "full") {
        full.emplace(runtime, "16k");
        if (!full->isMounted())
            QSKIP(kMountNotAllowed);
        full->Fill();
    } else {
        folders = {QString()};
    }
    qputenv("XDG_CACHE_HOME", m_scratch->filePath("cache").toLocal8Bit());
    const std::optional<QString> cache = PrivateCacheDir();
    QVERIFY(cache);
    folders << *cache;

    SingleInstance first(name, folders);
    if (fault != "none")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the lock is kept in"));
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    QCOMPARE(first.lockPath(), *cache + "/" + lockName);
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    SingleInstance second(name, folders);
    QCOMPARE(second.claim(), SingleInstance::Claim::Second);
    QVERIFY(shown.wait(2000));
}

// A copy that had to keep its lock in the cache folder is found there by a
// later copy, which finds the runtime folder free again.
void TestSingleInstance::copyInTheOtherPlaceIsFoundOnceTheFirstFrees()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString name = QString::fromUtf8(kMutexName);
    const QString lockPath = runtime + "/" + name + "-" + QString::number(geteuid()) + ".lock";
    QVERIFY(QDir().mkpath(lockPath + "/inside"));
    qputenv("XDG_CACHE_HOME", m_scratch->filePath("cache").toLocal8Bit());
    const std::optional<QString> cache = PrivateCacheDir();
    QVERIFY(cache);
    SingleInstance first(name, {runtime, *cache});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the lock is kept in"));
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    QVERIFY(first.lockPath().startsWith(*cache));

    QVERIFY(QDir(lockPath).removeRecursively());
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    SingleInstance second(name, {runtime, *cache});
    QCOMPARE(second.claim(), SingleInstance::Claim::Second);
    QVERIFY(shown.wait(2000));
}

// A copy started without $XDG_RUNTIME_DIR keeps its lock in the temp
// folder; one started with it looks there too, finds it, and ends.
void TestSingleInstance::copyOfAnotherRuntimeFolderIsFound()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString temp = m_scratch->filePath("tmp");
    QVERIFY(QDir().mkpath(temp));
    qputenv("TMPDIR", temp.toLocal8Bit());
    const auto restore = qScopeGuard([&] { qunsetenv("TMPDIR"); qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit()); });
    qunsetenv("XDG_RUNTIME_DIR");
    SingleInstance first(QString::fromUtf8(kMutexName));
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    QVERIFY2(first.lockPath().startsWith(temp + "/larkspur-mail-checker-"), qPrintable(first.lockPath()));

    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    SingleInstance second(QString::fromUtf8(kMutexName));
    QCOMPARE(second.claim(), SingleInstance::Claim::Second);
    QVERIFY(shown.wait(2000));
}

// A copy whose lock has no place at all says so, naming the lock, and ends
// with 1; it never runs beside another.
void TestSingleInstance::lockInNeitherPlaceStopsTheStart()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString lockPath = runtime + "/" + kMutexName + "-" + QString::number(geteuid()) + ".lock";
    QVERIFY(QDir().mkpath(lockPath + "/inside"));
    // The cache folder is a file: no private folder can be made in it.
    QFile blocker(m_scratch->filePath("cache-file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CACHE_HOME", blocker.fileName().toLocal8Bit());
    QStringList told;
    CCheckerApp app([&](QWidget*, const QString&, const QString& text, QMessageBox::Icon) { told << text; });
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("cannot make sure that it runs only once"));
    QCOMPARE(app.InitInstance(), 1);
    QCOMPARE(told.size(), 1);
    // Whole sentences, each place's on a line of its own, never pieces
    // joined into one.
    QVERIFY2(told.first().contains("\nThe lock " + lockPath + " belongs to no running copy and cannot be removed.\n"),
             qPrintable(told.first()));
    QVERIFY2(!told.first().contains("; nor can"), qPrintable(told.first()));
}

// The new-mail page on a runtime folder that is full is not written: no
// page, rather than a page cut short.
void TestSingleInstance::pageOnAFullRuntimeFolderIsNotWritten()
{
    const FullFileSystem full(qEnvironmentVariable("XDG_RUNTIME_DIR"), "16k");
    if (!full.isMounted())
        QSKIP(kMountNotAllowed);
    full.Fill();
    NewMailList mails;
    for (int i = 0; i < 50; ++i)
        mails.appendMail("Ada", QString(200, 'x'), "http://127.0.0.1:9/msg/" + QString::number(i));
    QVERIFY(!WriteNewMailsPage(qEnvironmentVariable("XDG_RUNTIME_DIR"), mails));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
