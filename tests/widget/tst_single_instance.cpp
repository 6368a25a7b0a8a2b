#include "desktop/AppInfo.h"
#include "app/CCheckerDlg.h"
#include "support/IsolatedWindowConfig.h"
#include "app/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

#include <csignal>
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
    void lockOfADeadCopyIsTakenOver();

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
    QVERIFY(first.claim());
    QWebEngineProfile profile;
    CCheckerDlg window(IsolatedWindowConfig(m_scratch->path(), &profile));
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

void TestSingleInstance::lockOfADeadCopyIsTakenOver()
{
    const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/" + kMutexName + "-" + QString::number(geteuid());
    QFile lock(base + ".lock");
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("2147483646\nlarkspur-mail-checker\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    SingleInstance instance(QString::fromUtf8(kMutexName));
    QVERIFY(instance.claim());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
