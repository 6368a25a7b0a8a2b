#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "app/TrayIcon.h"
#include "browser/CExplorer1.h"
#include "windows/NewMailsPresenter.h"
#include "browser/SessionBrowser.h"
#include "browser/SessionProfile.h"
#include "support/EventLoopWait.h"
#include "support/IsolatedWindowConfig.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <csignal>

namespace {

constexpr int kCheckTimeoutMs = 20000;
// The watch retries an unreachable service this soon in these tests.
constexpr int kFirstRetryMs = 3000;
constexpr int kSecondRetryMs = 6000;

struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

} // namespace

// Whole checks through the real main window, in the real browser engine,
// against the stand-in service on a free loopback port.
class TestCheckEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loggedOutRunReachesTheInbox();
    void wrongPasswordStopsTheCycle();
    void passwordAskedTwiceIsTypedAgain();
    void sessionLeftOpenIsSignedOutFirst();
    void inboxWithoutTableKeepsTheList();
    void tickDuringACheckLeavesItRunning();
    void hostileRowsAreReadAsText();
    void outageIsRetriedNotFailed_data();
    void outageIsRetriedNotFailed();
    void cutOffInboxIsNeverScanned();
    void inboxNeverComesFromACache();
    void killedRendererIsReplaced();
    void stuckCheckIsAbandoned();
    void noCheckUnderTheFailureBox();
    void stopWithAPageStillLoading();
    void checkWithoutMail();

private:
    void startService(StandinServer::Options options = {});
    void makeWindow(const QString& entryUrl);
    void start(const QString& user = "demo", const QString& password = "demo");
    bool waitForCheckEnd(QSignalSpy& ended, int count = 1);
    // Starts with one unread mail waiting and answers the list of the
    // first check (empty if it did not end).
    NewMailList firstCheckWithOneMail(QSignalSpy& ended);
    QString TrayTip() const { return m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip(); }

    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<WatchParts> m_parts;
    std::unique_ptr<CCheckerDlg> m_window;
    QTemporaryDir m_exeDir;
    QList<Message> m_messages;
    std::function<void()> m_whileBoxIsUp;  // runs as if the user took a while to close the box
    int m_checkTimeoutMs = 60000;
    QString m_base;
};

void TestCheckEndToEnd::init()
{
    QStandardPaths::setTestModeEnabled(true);
    m_messages.clear();
    m_whileBoxIsUp = nullptr;
    m_checkTimeoutMs = 60000;
    // The program's own profile, with its cache rules, off the record.
    m_profile = MakeSessionProfile(QString());
}

void TestCheckEndToEnd::cleanup()
{
    m_window.reset();
    m_parts.reset();
    m_profile.reset();
    m_server.reset();
}

void TestCheckEndToEnd::startService(StandinServer::Options options)
{
    m_server = std::make_unique<StandinServer>(std::move(options));
    QVERIFY(m_server->start() > 0);
    m_base = QString::fromStdString(m_server->baseUrl());
    makeWindow(m_base);
}

void TestCheckEndToEnd::makeWindow(const QString& entryUrl)
{
    WatchTimings timings;
    timings.retryDelaysMs = {kFirstRetryMs, kSecondRetryMs};
    timings.checkTimeoutMs = m_checkTimeoutMs;
    m_parts = IsolatedWatch(m_profile.get(), entryUrl, timings);
    CheckerDlgConfig config = IsolatedWindowConfig(m_exeDir.path(), m_profile.get(), *m_parts);
    config.reporter = [this](QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon) {
        m_messages.append({title, text, icon});
        if (m_whileBoxIsUp)
            m_whileBoxIsUp();
    };
    m_window = std::make_unique<CCheckerDlg>(config);
    m_window->OnInitDialog();
    m_window->show();
}

void TestCheckEndToEnd::start(const QString& user, const QString& password)
{
    m_window->findChild<QLineEdit*>("userIdEdit")->setText(user);
    m_window->findChild<QLineEdit*>("passwordEdit")->setText(password);
    m_window->OnBnClickedStart();
}

bool TestCheckEndToEnd::waitForCheckEnd(QSignalSpy& ended, int count)
{
    return WaitFor([&] { return ended.count() >= count; }, kCheckTimeoutMs);
}

NewMailList TestCheckEndToEnd::firstCheckWithOneMail(QSignalSpy& ended)
{
    m_server->deliver("Ada", "Kept");
    start();
    return waitForCheckEnd(ended) ? m_window->watch().NewMails() : NewMailList();
}

void TestCheckEndToEnd::loggedOutRunReachesTheInbox()
{
    startService();
    const int first = m_server->deliver("Ada Example <ada@larkspur.example>", "Hello & welcome");
    const int read = m_server->deliver("Ben", "Already read");
    const int third = m_server->deliver("Cy", "Lunch?");
    m_server->markRead(read);

    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));

    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_window->watch().sessionState(), StateInbox);
    QVERIFY(m_window->watch().IsRunning());
    // Told in the tip and by the badge.
    QVERIFY(TrayTip().startsWith("Larkspur Mail Checker\nLast check at "));
    QVERIFY(TrayTip().endsWith(": 2 new mails"));
    QCOMPARE(m_window->tray().look(), (TrayIconLook{true, false, 2}));
    // Newest first, as the service lists them.
    QCOMPARE(m_window->watch().NewMails().strings(),
             (QStringList{"Cy", "Lunch?", m_base + "msg/" + QString::number(third), "Ada Example <ada@larkspur.example>",
                          "Hello & welcome", m_base + "msg/" + QString::number(first)}));
    QCOMPARE(m_server->hits("/login"), 1);
}

void TestCheckEndToEnd::wrongPasswordStopsTheCycle()
{
    startService();
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start("demo", "wrong");
    QVERIFY(WaitFor([&] { return !m_messages.isEmpty(); }, kCheckTimeoutMs));

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Login Failed"));
    QCOMPARE(m_messages[0].title, QStringLiteral("LarkspurMailChecker"));
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    QVERIFY(!m_window->watch().IsRunning());
    QVERIFY(!m_window->watch().NextTickInMs() != 0);
    QVERIFY(m_window->findChild<QPushButton*>("startButton")->isEnabled());
    QVERIFY(!m_window->findChild<QPushButton*>("stopButton")->isEnabled());
    QVERIFY(m_window->findChild<QLineEdit*>("userIdEdit")->isEnabled());
    QVERIFY(m_window->findChild<QLineEdit*>("passwordEdit")->isEnabled());
    QCOMPARE(m_window->watch().sessionState(), StateEntry);
    QCOMPARE(m_window->watch().IsFirstCheck(), false);
    QCOMPARE(ended.count(), 0);
    QVERIFY(TrayTip().startsWith("Larkspur Mail Checker\nLogin failed at "));
    QCOMPARE(m_window->tray().look(), (TrayIconLook{false, true, 0}));
}

void TestCheckEndToEnd::passwordAskedTwiceIsTypedAgain()
{
    StandinServer::Options options;
    options.askPasswordTwice = true;
    startService(options);
    m_server->deliver("Ada", "Twice");
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_server->hits("/login2"), 1);
    QCOMPARE(m_window->watch().NewMails().mailCount(), 1);
}

void TestCheckEndToEnd::sessionLeftOpenIsSignedOutFirst()
{
    startService();
    m_server->deliver("Ada", "Hi");
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_window->watch().sessionState(), StateInbox);
    m_window->OnBnClickedStop();  // the browser keeps its session
    QCOMPARE(m_window->watch().sessionState(), StateEntry);
    QCOMPARE(m_window->watch().IsFirstCheck(), true);
    QVERIFY(WaitFor([&] { return m_window->watch().IsSessionIdle(); }, kCheckTimeoutMs));

    m_window->OnBnClickedStart();
    QVERIFY(waitForCheckEnd(ended, 2));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_server->hits("/logout"), 1);
    QCOMPARE(m_server->hits("/login"), 2);
    QCOMPARE(m_window->watch().NewMails().mailCount(), 1);
}

void TestCheckEndToEnd::inboxWithoutTableKeepsTheList()
{
    startService();
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    const NewMailList before = firstCheckWithOneMail(ended);
    QCOMPARE(before.mailCount(), 1);

    m_server->setInboxWithoutTable(true);
    m_window->watch().Tick();
    QVERIFY(waitForCheckEnd(ended, 2));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Login Failed"));
    QVERIFY(!m_window->watch().IsRunning());
    QCOMPARE(m_window->watch().NewMails(), before);
}

// A tick that comes while the inbox is still on its way starts nothing:
// the check goes on and reads that inbox.
void TestCheckEndToEnd::tickDuringACheckLeavesItRunning()
{
    startService();
    m_server->deliver("Ada", "Slow");
    m_server->delayNextInbox(4000);
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_window->watch().sessionState() == StateInbox; }, kCheckTimeoutMs));
    QCOMPARE(ended.count(), 0);  // the inbox is still on its way

    m_window->watch().Tick();
    QCOMPARE(m_window->watch().sessionState(), StateInbox);
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_server->hits("/"), 1);
    QCOMPARE(m_server->hits("/inbox"), 1);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_window->watch().NewMails().mailCount(), 1);
}

void TestCheckEndToEnd::hostileRowsAreReadAsText()
{
    startService();
    const QString sender = QStringLiteral("<script>fetch('/pwned')</script>");
    const QString subject = QStringLiteral("\"><img src=x onerror=\"fetch('/pwned')\">");
    const QString huge(200000, QLatin1Char('x'));
    m_server->deliver(sender.toStdString(), subject.toStdString());
    m_server->deliver(huge.toStdString(), "big");
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    const NewMailList& mails = m_window->watch().NewMails();
    QCOMPARE(mails.mailCount(), 2);
    QCOMPARE(mails.sender(0), huge);
    QCOMPARE(mails.sender(1), sender);
    QCOMPARE(mails.subject(1), subject);
    QTest::qWait(200);
    QCOMPARE(m_server->hits("/pwned"), 0);
}

// A service that cannot be reached, or answers with server errors, is no
// failed login: no box, the cycle runs on and says since when the service
// is out of reach, tries again sooner than the interval, and is back on its
// interval once the service answers.
void TestCheckEndToEnd::outageIsRetriedNotFailed_data()
{
    QTest::addColumn<bool>("firstCheckDone"); // the outage begins between checks
    QTest::addColumn<QString>("fault");       // "down" or "500"
    QTest::newRow("down at start, then back") << false << "down";
    QTest::newRow("down between checks, then back") << true << "down";
    QTest::newRow("server errors at start") << false << "500";
    QTest::newRow("server errors between checks") << true << "500";
}

void TestCheckEndToEnd::outageIsRetriedNotFailed()
{
    QFETCH(bool, firstCheckDone);
    QFETCH(QString, fault);
    startService();
    m_server->deliver("Ada", "Kept through the outage");
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    QSignalSpy status(&m_window->watch(), &Watch::statusChanged);
    auto breakService = [&](bool broken) {
        if (fault == "down")
            m_server->setDown(broken);
        else
            m_server->setFault(broken ? StandinServer::Fault::ServerError : StandinServer::Fault::None);
    };
    if (firstCheckDone) {
        start();
        QVERIFY(waitForCheckEnd(ended));
        breakService(true);
        m_window->watch().Tick();
    } else {
        breakService(true);
        start();
    }
    QVERIFY(WaitFor([&] { return m_window->status().kind == WatchStatus::Unreachable; }, kCheckTimeoutMs));
    QVERIFY(WatchStatusText(m_window->status()).startsWith("Service unreachable since"));
    QVERIFY(TrayTip().contains("\nService unreachable since "));
    QVERIFY(m_window->tray().look().failing);
    QVERIFY(m_window->tray().look().running);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_window->watch().IsRunning());
    QVERIFY(m_window->findChild<QPushButton*>("stopButton")->isEnabled());
    QCOMPARE(m_window->watch().NextTickInMs(), kFirstRetryMs);
    QCOMPARE(m_window->watch().NewMails().mailCount(), firstCheckDone ? 1 : 0);

    // Later tries come further apart while the outage lasts.
    QVERIFY(WaitFor([&] { return m_window->watch().RetryStep() >= 2; }, kCheckTimeoutMs));
    QCOMPARE(m_window->watch().NextTickInMs(), kSecondRetryMs);
    QVERIFY(m_messages.isEmpty());

    breakService(false);
    QVERIFY(waitForCheckEnd(ended, firstCheckDone ? 2 : 1));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_window->status().kind, WatchStatus::LastCheck);
    QCOMPARE(m_window->status().newMails, 1);
    QCOMPARE(m_window->watch().RetryStep(), 0);
    QCOMPARE(m_window->watch().NextTickInMs(), m_window->IntervalMs());
    QCOMPARE(m_window->watch().NewMails().mailCount(), 1);
    // "Unreachable" was said once for the whole outage.
    int unreachable = 0;
    for (const QList<QVariant>& change : status)
        unreachable += change.first().value<WatchStatus>().kind == WatchStatus::Unreachable ? 1 : 0;
    QCOMPARE(unreachable, 1);
}

// An inbox cut short is no list: the mails of the last whole inbox stay.
void TestCheckEndToEnd::cutOffInboxIsNeverScanned()
{
    startService();
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    const NewMailList before = firstCheckWithOneMail(ended);
    QCOMPARE(before.mailCount(), 1);

    for (int i = 0; i < 3; ++i)
        m_server->deliver("Ben", "One of many");
    m_server->setFault(StandinServer::Fault::CutShort, "/inbox");
    m_window->watch().Tick();
    QVERIFY(WaitFor([&] { return m_window->status().kind == WatchStatus::Unreachable; }, kCheckTimeoutMs));
    QVERIFY(m_server->hits("/inbox") >= 2);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_window->watch().NewMails(), before);
    QVERIFY(m_messages.isEmpty());

    m_server->setFault(StandinServer::Fault::None);
    QVERIFY(waitForCheckEnd(ended, 2));
    QCOMPARE(m_window->watch().NewMails().mailCount(), 4);
}

// A service that says its pages may be reused for an hour is still asked
// at every check: a new mail shows at the next check, and an inbox cut short
// could never be shown again from a cache.
void TestCheckEndToEnd::inboxNeverComesFromACache()
{
    startService();
    m_server->setCacheable(true);
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    QCOMPARE(firstCheckWithOneMail(ended).mailCount(), 1);
    QCOMPARE(m_server->hits("/inbox"), 1);

    m_server->deliver("Ben", "Fresh");
    m_window->watch().Tick();
    QVERIFY(waitForCheckEnd(ended, 2));
    QCOMPARE(m_server->hits("/inbox"), 2);
    QCOMPARE(m_window->watch().NewMails().mailCount(), 2);
}

// The renderer of the session's browser is killed in the middle of a
// check: a new one takes over and the check is carried through.
void TestCheckEndToEnd::killedRendererIsReplaced()
{
    startService();
    m_server->deliver("Ada", "After the crash");
    m_server->delayNextInbox(3000);
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_window->watch().sessionState() == StateInbox; }, kCheckTimeoutMs));
    QWebEnginePage* page = m_parts->browser().control().page();
    const qint64 renderer = page->renderProcessPid();
    QVERIFY(renderer > 0);
    QSignalSpy terminated(page, &QWebEnginePage::renderProcessTerminated);
    QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
    QVERIFY(terminated.wait(kCheckTimeoutMs));

    QVERIFY(waitForCheckEnd(ended));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_window->watch().IsRunning());
    QCOMPARE(m_window->watch().NewMails().mailCount(), 1);
    QVERIFY(page->renderProcessPid() != renderer);
}

// A page that never comes: the check is given up after its bound and
// counts as an outage; the watch goes on.
void TestCheckEndToEnd::stuckCheckIsAbandoned()
{
    m_checkTimeoutMs = 10000;
    startService();
    m_server->deliver("Ada", "Late");
    m_server->setFault(StandinServer::Fault::Hang, "/inbox");
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_window->status().kind == WatchStatus::Unreachable; }, kCheckTimeoutMs));
    QCOMPARE(ended.count(), 0);
    QVERIFY(m_window->watch().IsRunning());
    QVERIFY(m_messages.isEmpty());

    m_server->setFault(StandinServer::Fault::None);
    // The retry comes, and ends well within its own bound.
    QVERIFY(WaitFor([&] { return ended.count() >= 1; }, 2 * m_checkTimeoutMs + kFirstRetryMs));
    QCOMPARE(m_window->watch().NewMails().mailCount(), 1);
}

// While "Login Failed" is up a due tick starts nothing; once it is closed
// the cycle is stopped and the refused password is not sent again.
void TestCheckEndToEnd::noCheckUnderTheFailureBox()
{
    startService();
    bool timerRanUnderTheBox = true;
    QString statusUnderTheBox;
    m_whileBoxIsUp = [&] {
        statusUnderTheBox = WatchStatusText(m_window->status());
        timerRanUnderTheBox = m_window->watch().NextTickInMs() != 0;
        m_window->watch().Tick();  // as a tick due meanwhile would
        QTest::qWait(1500);
    };
    start("demo", "wrong");
    QVERIFY(WaitFor([&] { return !m_messages.isEmpty(); }, kCheckTimeoutMs));
    QVERIFY(!timerRanUnderTheBox);
    QVERIFY2(statusUnderTheBox.startsWith("Login failed at "), qPrintable(statusUnderTheBox));
    QVERIFY(!m_window->watch().IsRunning());
    QCOMPARE(m_window->status().kind, WatchStatus::LoginFailed);
    QTest::qWait(1500);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_server->hits("/login"), 1);
    QCOMPARE(m_server->hits("/"), 1);
}

// Stop while the inbox is still on its way: the page that arrives after
// is not decided on, and nothing is presented.
void TestCheckEndToEnd::stopWithAPageStillLoading()
{
    startService();
    m_server->deliver("Ada", "Too late");
    m_server->delayNextInbox(2000);
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(WaitFor([&] { return m_window->watch().sessionState() == StateInbox; }, kCheckTimeoutMs));
    m_window->OnBnClickedStop();
    QCOMPARE(m_window->status().kind, WatchStatus::Stopped);
    QCOMPARE(TrayTip(), QStringLiteral("Larkspur Mail Checker\nStopped"));
    QCOMPARE(m_window->tray().look(), (TrayIconLook{false, false, 0}));
    QTest::qWait(3500);
    // After Stop the page rests frozen: the inbox load, cut off, may never
    // have gone out at all.
    QVERIFY(m_server->hits("/inbox") <= 1);
    QCOMPARE(ended.count(), 0);
    QVERIFY(m_window->watch().NewMails().isEmpty());
    QCOMPARE(m_window->watch().sessionState(), StateEntry);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    // The page left frozen in the middle of a load serves the next Start.
    m_window->OnBnClickedStart();
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_window->watch().NewMails().mailCount(), 1);
}

void TestCheckEndToEnd::checkWithoutMail()
{
    startService();
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    QVERIFY(TrayTip().endsWith(": no new mail"));
    QCOMPARE(m_window->tray().look(), (TrayIconLook{true, false, 0}));
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
}

QTEST_MAIN(TestCheckEndToEnd)
#include "tst_check_e2e.moc"
