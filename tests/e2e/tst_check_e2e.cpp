#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "support/IsolatedWindowConfig.h"
#include "session/CExplorer1.h"
#include "session/SessionDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

namespace {

constexpr int kCheckTimeoutMs = 20000;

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
    void tickWhileWaitingRestartsFromEntry();
    void unreachableServiceFails();
    void hostileRowsAreReadAsText();

private:
    void startService(StandinServer::Options options = {});
    void makeWindow(const QString& entryUrl);
    void start(const QString& user = "demo", const QString& password = "demo");
    bool waitForCheckEnd(QSignalSpy& ended, int count = 1);

    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<CCheckerDlg> m_window;
    QTemporaryDir m_exeDir;
    QList<Message> m_messages;
    QString m_base;
};

void TestCheckEndToEnd::init()
{
    QStandardPaths::setTestModeEnabled(true);
    m_messages.clear();
    m_profile = std::make_unique<QWebEngineProfile>();
}

void TestCheckEndToEnd::cleanup()
{
    m_window.reset();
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
    CheckerDlgConfig config = IsolatedWindowConfig(m_exeDir.path(), m_profile.get());
    config.entryUrl = entryUrl;
    config.reporter = [this](QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon) {
        m_messages.append({title, text, icon});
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
    return QTest::qWaitFor([&] { return ended.count() >= count; }, kCheckTimeoutMs);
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
    QCOMPARE(m_window->inspect().sessionState, StateInbox);
    QVERIFY(m_window->inspect().running);
    // Newest first, as the service lists them.
    QCOMPARE(m_window->inspect().newMails.strings(),
             (QStringList{"Cy", "Lunch?", m_base + "msg/" + QString::number(third), "Ada Example <ada@larkspur.example>",
                          "Hello & welcome", m_base + "msg/" + QString::number(first)}));
    QCOMPARE(m_server->hits("/login"), 1);
}

void TestCheckEndToEnd::wrongPasswordStopsTheCycle()
{
    startService();
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start("demo", "wrong");
    QVERIFY(QTest::qWaitFor([&] { return !m_messages.isEmpty(); }, kCheckTimeoutMs));

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Login Failed"));
    QCOMPARE(m_messages[0].title, QStringLiteral("LarkspurMailChecker"));
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    QVERIFY(!m_window->inspect().running);
    QVERIFY(!m_window->inspect().checkTimerActive);
    QVERIFY(m_window->findChild<QPushButton*>("startButton")->isEnabled());
    QVERIFY(!m_window->findChild<QPushButton*>("stopButton")->isEnabled());
    QVERIFY(m_window->findChild<QLineEdit*>("userIdEdit")->isEnabled());
    QVERIFY(m_window->findChild<QLineEdit*>("passwordEdit")->isEnabled());
    QCOMPARE(m_window->inspect().sessionState, StateEntry);
    QCOMPARE(m_window->inspect().firstCheck, false);
    QCOMPARE(ended.count(), 0);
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
    QCOMPARE(m_window->inspect().newMails.mailCount(), 1);
}

void TestCheckEndToEnd::sessionLeftOpenIsSignedOutFirst()
{
    startService();
    m_server->deliver("Ada", "Hi");
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_window->inspect().sessionState, StateInbox);
    m_window->OnBnClickedStop();  // the browser keeps its session
    QCOMPARE(m_window->inspect().sessionState, StateEntry);
    QCOMPARE(m_window->inspect().firstCheck, true);
    QVERIFY(QTest::qWaitFor([&] { return m_window->inspect().sessionIdle; }, kCheckTimeoutMs));

    m_window->OnBnClickedStart();
    QVERIFY(waitForCheckEnd(ended, 2));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_server->hits("/logout"), 1);
    QCOMPARE(m_server->hits("/login"), 2);
    QCOMPARE(m_window->inspect().newMails.mailCount(), 1);
}

void TestCheckEndToEnd::inboxWithoutTableKeepsTheList()
{
    startService();
    m_server->deliver("Ada", "Kept");
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(waitForCheckEnd(ended));
    const NewMailList before = m_window->inspect().newMails;
    QCOMPARE(before.mailCount(), 1);

    m_server->setInboxWithoutTable(true);
    m_window->OnTimer(CCheckerDlg::kCheckTimerId);
    QVERIFY(waitForCheckEnd(ended, 2));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Login Failed"));
    QVERIFY(!m_window->inspect().running);
    QCOMPARE(m_window->inspect().newMails, before);
}

void TestCheckEndToEnd::tickWhileWaitingRestartsFromEntry()
{
    startService();
    m_server->deliver("Ada", "Slow");
    m_server->delayNextInbox(4000);
    QSignalSpy ended(m_window.get(), &CCheckerDlg::checkEnded);
    start();
    QVERIFY(QTest::qWaitFor([&] { return m_window->inspect().sessionState == StateInbox; }, kCheckTimeoutMs));
    QCOMPARE(ended.count(), 0);  // the inbox is still on its way

    m_window->OnTimer(CCheckerDlg::kCheckTimerId);
    QCOMPARE(m_window->inspect().sessionState, StateEntry);
    QVERIFY(waitForCheckEnd(ended));
    QCOMPARE(m_server->hits("/"), 2);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_window->inspect().newMails.mailCount(), 1);
}

void TestCheckEndToEnd::unreachableServiceFails()
{
    StandinServer closed({});
    const int port = closed.start();
    closed.stop();  // the port is free again and nobody answers there
    makeWindow(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    start();
    QVERIFY(QTest::qWaitFor([&] { return !m_messages.isEmpty(); }, kCheckTimeoutMs));
    QCOMPARE(m_messages[0].text, QStringLiteral("Login Failed"));
    QVERIFY(!m_window->inspect().running);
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
    const NewMailList& mails = m_window->inspect().newMails;
    QCOMPARE(mails.mailCount(), 2);
    QCOMPARE(mails.sender(0), huge);
    QCOMPARE(mails.sender(1), sender);
    QCOMPARE(mails.subject(1), subject);
    QTest::qWait(200);
    QCOMPARE(m_server->hits("/pwned"), 0);
}

QTEST_MAIN(TestCheckEndToEnd)
#include "tst_check_e2e.moc"
