#include "app/CCheckerDlg.h"
#include "app/DBusFace.h"
#include "app/TrayIcon.h"
#include "browser/CExplorer1.h"
#include "support/EventLoopWait.h"
#include "support/FakeNotificationServer.h"
#include "support/MenuItem.h"
#include "support/WindowOnStandin.h"
#include "watch/Watch.h"
#include "watch/WatchStatus.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPresenter.h"
#include "windows/PopupSlide.h"

#include <QDBusConnection>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QtTest>

namespace {

constexpr int kTimeoutMs = 30000;

} // namespace

// "Mark as read" through the real window, session and engine against the
// stand-in, whose message pages mark a mail read: from the popup's menu,
// the tray, the notification; after a session that ended; on a service
// that does not mark; asked while a check is under way.
class TestMarkReadEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void markAllFromTheTray_data();
    void markAllFromTheTray();
    void markOneFromThePopupsMenu();
    void markAllFromTheNotification();
    void askedDuringACheckIsDoneAfterIt();
    void failingMailPageHoldsNoCheck_data();
    void failingMailPageHoldsNoCheck();
    void sessionsOwnPagesAreNeverOpened();

private:
    // The window on the service with Ada's and Ben's mails, after its first
    // check; false where that check did not end with both.
    bool startWithTwoMails(const std::function<void(CheckerDlgConfig&)>& adjust = {});
    bool waitForChecks(int count) { return WaitFor([&] { return m_ended->count() >= count; }, kTimeoutMs); }
    QString statusText() const { return WatchStatusText(m_rig->window->status()); }

    std::unique_ptr<WindowOnStandin> m_rig;
    std::unique_ptr<QSignalSpy> m_ended;
    std::unique_ptr<DBusFace> m_face;
    int m_ada = 0;
    int m_ben = 0;
};

void TestMarkReadEndToEnd::init()
{
    QStandardPaths::setTestModeEnabled(true);
    m_rig = std::make_unique<WindowOnStandin>();
}

void TestMarkReadEndToEnd::cleanup()
{
    m_face.reset();
    m_ended.reset();
    m_rig.reset();
}

bool TestMarkReadEndToEnd::startWithTwoMails(const std::function<void(CheckerDlgConfig&)>& adjust)
{
    if (!m_rig->StartService())
        return false;
    m_ada = m_rig->service->deliver("Ada", "Minutes");
    m_ben = m_rig->service->deliver("Ben", "Lunch?");
    m_rig->MakeWindow({}, {}, adjust);
    CCheckerDlg& window = *m_rig->window;
    m_ended = std::make_unique<QSignalSpy>(&window, &CCheckerDlg::checkEnded);
    // The face as the program builds it; its count comes from the watch's signals.
    m_face = std::make_unique<DBusFace>(window.watch(), m_rig->parts->pause(), FaceActions{});
    window.findChild<QLineEdit*>("userIdEdit")->setText("demo");
    window.findChild<QLineEdit*>("passwordEdit")->setText("demo");
    window.OnBnClickedStart();
    return waitForChecks(1) && window.watch().newMails().mailCount() == 2;
}

void TestMarkReadEndToEnd::markAllFromTheTray_data()
{
    // When the service logged the checker out: not, before the check that
    // marks, or right after its inbox read (the first mail meets the login).
    QTest::addColumn<int>("sessionEnds");
    QTest::addColumn<bool>("serviceMarks");
    QTest::addColumn<int>("unreadAfter");
    QTest::addColumn<QString>("said");
    QTest::newRow("marked") << 0 << true << 0 << "; 2 mails marked as read";
    QTest::newRow("session ended before: logged in, then marked") << 1 << true << 0 << "; 2 mails marked as read";
    QTest::newRow("session ended after the marking's inbox read")
        << 2 << true << 0 << "; 2 mails marked as read";
    QTest::newRow("a service that does not mark")
        << 0 << false << 2 << "; 0 mails marked as read, the service still shows 2 of them as new";
}

void TestMarkReadEndToEnd::markAllFromTheTray()
{
    QFETCH(int, sessionEnds);
    QFETCH(bool, serviceMarks);
    QFETCH(int, unreadAfter);
    QFETCH(QString, said);
    QVERIFY(startWithTwoMails());
    StandinServer& service = *m_rig->service;
    CCheckerDlg& window = *m_rig->window;
    service.setMessagePagesLeaveUnread(!serviceMarks);
    if (sessionEnds == 1)
        service.forgetSessions();
    else if (sessionEnds == 2)
        service.forgetSessionsAfterNextInbox();
    const int loginsBefore = service.hits("/login");

    QAction* markAll = MenuItem(window.tray().menu(), "&Mark all read");
    QVERIFY(markAll);
    emit window.tray().menu()->aboutToShow();
    QVERIFY(markAll->isEnabled());
    markAll->trigger();
    QVERIFY(waitForChecks(2));

    // Each mail opened once in the session (the first twice where it met
    // the login form: the marking begins at it, from the inbox read last),
    // the inbox read again.
    // A session that ends after the next inbox read ends after the marking,
    // which begins at the mails.
    QCOMPARE(service.hits("/msg/" + std::to_string(m_ben)), sessionEnds == 1 ? 2 : 1);
    QCOMPARE(service.hits("/msg/" + std::to_string(m_ada)), 1);
    QCOMPARE(service.hits("/login"), loginsBefore + (sessionEnds == 1 ? 1 : 0));
    QCOMPARE(service.isRead(m_ada), serviceMarks);
    QCOMPARE(service.isRead(m_ben), serviceMarks);
    QCOMPARE(window.watch().newMails().mailCount(), unreadAfter);
    QCOMPARE(window.tray().look().newMails, unreadAfter);
    QCOMPARE(m_face->findChild<MailCheckerAdaptor*>()->unreadCount(), uint(unreadAfter));
    QVERIFY2(statusText().endsWith(said), qPrintable(statusText()));
    QVERIFY(window.findChild<QSystemTrayIcon*>("trayIcon")->toolTip().contains(said.mid(2)));
    // Nothing was shown to do it.
    QVERIFY(!window.viewer()->isVisible());
    QVERIFY(!window.presenter().popupWindow()->viewer()->isVisible());
    QVERIFY(m_rig->messages.isEmpty());
    // With nothing unread left, there is nothing to mark.
    emit window.tray().menu()->aboutToShow();
    QCOMPARE(markAll->isEnabled(), unreadAfter > 0);
}

// A real right click on a mail's link in the popup: "Mark as read" marks
// that one, on the service, and the other stays.
void TestMarkReadEndToEnd::markOneFromThePopupsMenu()
{
    QVERIFY(startWithTwoMails());
    CCheckerDlg& window = *m_rig->window;
    CNewMailsDlg* popup = window.presenter().popupWindow();
    QVERIFY(WaitFor([&] { return popup->isVisible() && !window.presenter().popupSlide()->isSliding(); }, kTimeoutMs));
    // The newest first: the first link is Ben's.
    QVariant answer;
    popup->browser()->get_Application()->runJavaScript(
        "(function(){var r=document.querySelector('a').getBoundingClientRect();"
        "return [Math.round(r.left+3), Math.round(r.top+r.height/2), document.querySelector('a').href];})()",
        QWebEngineScript::ApplicationWorld, [&](const QVariant& value) { answer = value; });
    QVERIFY(WaitFor([&] { return answer.isValid(); }, kTimeoutMs));
    const QVariantList found = answer.toList();
    QVERIFY(found.value(2).toString().endsWith("/msg/" + QString::number(m_ben)));
    QTest::mouseClick(popup->browser()->focusProxy(), Qt::RightButton, {},
                      QPoint(found.value(0).toInt(), found.value(1).toInt()));
    QVERIFY(WaitFor([&] { return popup->PageMenu() != nullptr; }, kTimeoutMs));
    QAction* mark = MenuItem(popup->PageMenu(), "Mark as &read");
    QVERIFY(mark);
    mark->trigger();
    popup->PageMenu()->hide();
    QVERIFY(waitForChecks(2));

    QVERIFY(m_rig->service->isRead(m_ben));
    QVERIFY(!m_rig->service->isRead(m_ada));
    QCOMPARE(window.watch().newMails().mailCount(), 1);
    QCOMPARE(window.watch().newMails().sender(0), QStringLiteral("Ada"));
    QVERIFY2(statusText().endsWith("; 1 mail marked as read"), qPrintable(statusText()));
    QVERIFY(!popup->viewer()->isVisible());
}

// "Mark all read" on the desktop notification, where the server has actions.
void TestMarkReadEndToEnd::markAllFromTheNotification()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no private session bus: run under dbus-run-session");
    FakeNotificationServer server;
    server.capabilities = {"body", "actions"};
    const auto withdraw = qScopeGuard([&] { server.Withdraw(); });
    QVERIFY(server.Serve());
    // Where no popup can be placed, the notification stands in.
    QVERIFY(startWithTwoMails([](CheckerDlgConfig& config) { config.presentation.popupCanPlace = [] { return false; }; }));
    QVERIFY(WaitFor([&] { return !server.calls.isEmpty(); }, kTimeoutMs));
    QVERIFY(server.calls.last().actions.contains("mark-read"));
    const uint id = uint(41 + server.calls.size());
    // The client learns the id from the server's answer, which may come late.
    for (int tries = 0; tries < 50 && m_ended->count() < 2; ++tries) {
        server.Emit("ActionInvoked", {id, QStringLiteral("mark-read")});
        if (WaitFor([&] { return m_rig->window->watch().isCheckUnderWay() || m_ended->count() >= 2; }, 200))
            break;
    }
    QVERIFY(waitForChecks(2));
    QVERIFY(m_rig->service->isRead(m_ada));
    QVERIFY(m_rig->service->isRead(m_ben));
    QVERIFY(m_rig->window->watch().newMails().isEmpty());
}

// Asked while a check runs: that check tells what it found first, then the
// mails are opened and the inbox read again.
void TestMarkReadEndToEnd::askedDuringACheckIsDoneAfterIt()
{
    QVERIFY(startWithTwoMails());
    CCheckerDlg& window = *m_rig->window;
    m_rig->service->delayNextInbox(2000);
    window.watch().checkNow();
    QVERIFY(window.watch().isCheckUnderWay());
    QCOMPARE(window.watch().markAllRead(), Watch::MarkReadAnswer::Asked);
    QVERIFY(waitForChecks(3));
    QCOMPARE(m_ended->count(), 3);
    QVERIFY(m_rig->service->isRead(m_ada));
    QVERIFY(m_rig->service->isRead(m_ben));
    QVERIFY(window.watch().newMails().isEmpty());
    QVERIFY2(statusText().endsWith("; 2 mails marked as read"), qPrintable(statusText()));
}

void TestMarkReadEndToEnd::failingMailPageHoldsNoCheck_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("markedAllTheSame");  // the service marks before it cuts the page short
    QTest::newRow("500") << int(StandinServer::Fault::ServerError) << false;
    QTest::newRow("cut short") << int(StandinServer::Fault::CutShort) << true;
}

// One mail whose page fails while the rest of the service answers: the
// other is marked, the failure said; the checks go on and tell a mail
// delivered later, and the broken mail is tried again after them.
void TestMarkReadEndToEnd::failingMailPageHoldsNoCheck()
{
    QFETCH(int, fault);
    QFETCH(bool, markedAllTheSame);
    QVERIFY(startWithTwoMails());
    StandinServer& service = *m_rig->service;
    CCheckerDlg& window = *m_rig->window;
    const std::string broken = "/msg/" + std::to_string(m_ben);
    service.setFault(StandinServer::Fault(fault), broken);
    QList<WatchStatus::Kind> kinds;
    connect(&window.watch(), &Watch::statusChanged, this, [&](const WatchStatus& status) { kinds << status.kind; });

    QCOMPARE(window.watch().markAllRead(), Watch::MarkReadAnswer::Asked);
    QVERIFY(waitForChecks(2));
    QVERIFY(service.isRead(m_ada));
    QCOMPARE(service.isRead(m_ben), markedAllTheSame);
    const QString said = markedAllTheSame ? "; 2 mails marked as read" : "; 1 mail marked as read; 1 mail could not be marked as read";
    QVERIFY2(statusText().endsWith(said), qPrintable(statusText()));

    const int cy = service.deliver("Cy", "Tea");
    window.watch().checkNow();
    QVERIFY(waitForChecks(3));
    QCOMPARE(window.watch().newMails().mailCount(), markedAllTheSame ? 1 : 2);
    QVERIFY(window.watch().newMails().containsLink(m_rig->base + "msg/" + QString::number(cy)));
    if (!markedAllTheSame) {
        // The broken mail once more after that check, without holding it.
        QVERIFY(waitForChecks(4));
        QCOMPARE(service.hits(broken), 2);
    }
    QVERIFY(!kinds.contains(WatchStatus::Unreachable));
    QVERIFY(window.watch().isRunning());
}

// Rows whose link is the service's sign-out or settings (a hostile mail, a
// broken page): "Mark all read" marks the mails and opens neither, and the
// session stays open.
void TestMarkReadEndToEnd::sessionsOwnPagesAreNeverOpened()
{
    QVERIFY(startWithTwoMails());
    StandinServer& service = *m_rig->service;
    CCheckerDlg& window = *m_rig->window;
    service.setExtraInboxRows("<tr class=\"msgnew\"><td></td><td>Eve</td><td><a href=\"/logout\">Bye</a></td></tr>"
                              "<tr class=\"msgnew\"><td></td><td>Mal</td><td><a href=\"/settings\">Hi</a></td></tr>");
    window.watch().checkNow();
    QVERIFY(waitForChecks(2));
    QCOMPARE(window.watch().newMails().mailCount(), 4);
    const int loginsBefore = service.hits("/login");

    QCOMPARE(window.watch().markAllRead(), Watch::MarkReadAnswer::Asked);
    QVERIFY(waitForChecks(3));
    QVERIFY(service.isRead(m_ada));
    QVERIFY(service.isRead(m_ben));
    QCOMPARE(service.hits("/logout"), 0);
    QCOMPARE(service.hits("/settings"), 0);
    // Still signed in: the next check reads the inbox without a login.
    window.watch().checkNow();
    QVERIFY(waitForChecks(4));
    QCOMPARE(service.hits("/login"), loginsBefore);
    QCOMPARE(window.watch().newMails().mailCount(), 2);  // Eve's and Mal's rows
    QVERIFY(m_rig->messages.isEmpty());
}

QTEST_MAIN(TestMarkReadEndToEnd)
#include "tst_mark_read_e2e.moc"
