// GLib's headers before Qt's: they use the word "signals".
#include <gio/gio.h>

#include "app/CCheckerDlg.h"
#include "browser/CExplorer1.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPresenter.h"
#include "desktop/GnomeBannerSwitch.h"
#include "support/IsolatedWindowConfig.h"
#include "watch/PresentationPause.h"
#include "support/MenuItem.h"
#include "support/ManualClock.h"
#include "support/FakeNotificationServer.h"
#include "support/MailList.h"
#include "windows/PopupSlide.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSettings>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QtTest>

// Desktop notifications through the real window, on a private session bus
// (run under dbus-run-session).
class TestNotifications : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void notificationAsWellAsThePopup_data();
    void notificationAsWellAsThePopup();
    void closedNotificationIsNeverReplaced_data();
    void closedNotificationIsNeverReplaced();
    void openShowsThePopupAgain();
    void wherePopupCannotGoTheNotificationStandsIn();
    void popupPlacedElsewhereGivesWayForThatList();
    void aListCountsAsToldOnceSeen_data();
    void aListCountsAsToldOnceSeen();
    void nothingNewTakesTheNotificationDown();
    void expiredNotificationGoesWhenNothingIsNew();
    void noServerNoError();
    void pauseHoldsThenPresentsOnce_data();
    void pauseHoldsThenPresentsOnce();
    void pauseIsKeptAcrossARestart();
    void pauseReadFromTheFileLastsAWeekAtMost();
    void doNotDisturbHoldsThePresentation_data();
    void doNotDisturbHoldsThePresentation();
    void quietBeginningTakesThePopupDown();
    void showNewMailsAgain_data();
    void showNewMailsAgain();
    void showNewMailsAgainLeavesOutWhatWasRead();

private:
    void serve(const QStringList& capabilities);
    void makeWindow(bool desktopOption, bool popupCanPlace = true);
    bool sendActionInvoked(uint id, const QString& action);
    bool sendNotificationClosed(uint id, uint reason);
    // The user chooses "Open" on notification 42, again until `done`: the
    // client learns the id from the server's answer, which may come late.
    bool chooseOpen(const std::function<bool()>& done);

    QTemporaryDir m_dir;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<WatchParts> m_parts;
    ManualClock* m_clock = nullptr;  // the watch's, which the test moves
    std::unique_ptr<CCheckerDlg> m_window;
    std::unique_ptr<FakeNotificationServer> m_server;
    std::function<QRect()> m_popupFrame;  // null: where the window system reports it
    bool m_gnomeBanners = false;          // the window hears GNOME's switch (in memory)
    bool m_onlyNew = false;               // "Tell me about each mail once"
};

void TestNotifications::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no private session bus: run under dbus-run-session");
    QStandardPaths::setTestModeEnabled(true);
}

void TestNotifications::init()
{
    m_popupFrame = nullptr;
    m_gnomeBanners = false;
    m_onlyNew = false;
    m_profile = std::make_unique<QWebEngineProfile>();
}

void TestNotifications::cleanup()
{
    m_window.reset();
    m_parts.reset();
    m_profile.reset();
    if (m_server)
        m_server->Withdraw();
    m_server.reset();
}

void TestNotifications::serve(const QStringList& capabilities)
{
    m_server = std::make_unique<FakeNotificationServer>();
    m_server->capabilities = capabilities;
    QVERIFY(m_server->Serve());
}

void TestNotifications::makeWindow(bool desktopOption, bool popupCanPlace)
{
    auto clock = std::make_unique<ManualClock>();
    m_clock = clock.get();
    m_parts = IsolatedWatch(m_profile.get(), QStringLiteral("http://127.0.0.1:9/"), {}, std::move(clock));
    CheckerDlgConfig config = IsolatedWindowConfig(m_dir.path(), m_profile.get(), *m_parts);
    config.presentation.workArea = [] { return QRect(0, 0, 1024, 700); };
    config.presentation.popupCanPlace = [popupCanPlace] { return popupCanPlace; };
    if (m_popupFrame)
        config.presentation.popupFrame = [frame = m_popupFrame](const CNewMailsDlg&) { return frame(); };
    if (m_gnomeBanners)
        config.presentation.quietSwitches = {std::make_shared<GnomeBannerSwitch>()};
    QSettings options(config.optionsFile, QSettings::IniFormat);
    options.setValue("Notifications/Desktop", desktopOption);
    options.setValue("Notifications/OnlyNew", m_onlyNew);
    options.sync();
    m_window = std::make_unique<CCheckerDlg>(config);
    m_window->OnInitDialog();
}

bool TestNotifications::sendActionInvoked(uint id, const QString& action)
{
    return m_server->Emit(QStringLiteral("ActionInvoked"), {id, action});
}

bool TestNotifications::sendNotificationClosed(uint id, uint reason)
{
    return m_server->Emit(QStringLiteral("NotificationClosed"), {id, reason});
}

bool TestNotifications::chooseOpen(const std::function<bool()>& done)
{
    for (int tries = 0; tries < 50 && !done(); ++tries) {
        sendActionInvoked(42, "open");
        QTest::qWait(100);
    }
    return done();
}

void TestNotifications::notificationAsWellAsThePopup_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("actions");
    // Each text between directional isolates, so that neither turns the other.
    const QString plain = QStringLiteral("\u2068Ada\u2069 \u2014 \u2068<b>& more\u2069\n\u2068Ben\u2069 \u2014 \u2068Lunch\u2069");
    QTest::newRow("markup and actions")
        << QStringList{"body", "body-markup", "actions"}
        << QStringLiteral("\u2068Ada\u2069 \u2014 \u2068&lt;b&gt;&amp; more\u2069\n\u2068Ben\u2069 \u2014 \u2068Lunch\u2069")
        << QStringList{"open", "Open", "mark-read", "Mark all read"};
    QTest::newRow("plain text, no actions") << QStringList{"body"} << plain << QStringList{};
}

// With the option on, each presentation also goes to the desktop's
// notifications once the popup has left (a server may show it in the
// popup's corner), the later one replacing the earlier.
void TestNotifications::notificationAsWellAsThePopup()
{
    QFETCH(QStringList, capabilities);
    serve(capabilities);
    makeWindow(true);
    const NewMailList mails = Mails({"Ada", "<b>& more", "http://127.0.0.1:9/msg/1", "Ben", "Lunch", "http://127.0.0.1:9/msg/2"});
    m_window->presenter().PresentNewMails(mails);
    QVERIFY(m_window->presenter().popupStayMs().has_value());  // the popup first
    QTest::qWait(300);
    QCOMPARE(m_server->calls.size(), 0);  // nothing under it while it stands
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 1);
    const NotifyCall first = m_server->calls[0];
    QCOMPARE(first.app, QStringLiteral("Larkspur Mail Checker"));
    QCOMPARE(first.icon, QStringLiteral("larkspur-mail-checker"));
    // Not installed in the icon theme here: the icon's pixels go along.
    QCOMPARE(first.imageSize, QSize(64, 64));
    QCOMPARE(first.summary, QStringLiteral("2 new mails"));
    QTEST(first.body, "body");
    QTEST(first.actions, "actions");
    QCOMPARE(first.replacesId, 0u);
    QVERIFY(!m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip().contains("desktop notifications here"));

    // The next check comes before the server's answer has: it still replaces.
    m_window->presenter().PresentNewMails(Mails({"Cy", "Hi", "http://127.0.0.1:9/msg/3"}));
    m_window->presenter().PresentNewMails(Mails({"Cy", "Hi", "http://127.0.0.1:9/msg/3", "Di", "Yo", "http://127.0.0.1:9/msg/4"}));
    m_window->presenter().OnTimer();
    // (One that was still waiting for the first answer may give way to the
    // latest.)
    QTRY_COMPARE(m_server->calls.last().summary, QStringLiteral("2 new mails"));
    QTest::qWait(200);
    QVERIFY(m_server->calls.size() <= 3);
    QCOMPARE(m_server->calls.last().summary, QStringLiteral("2 new mails"));
    for (qsizetype i = 1; i < m_server->calls.size(); ++i)
        QCOMPARE(m_server->calls[i].replacesId, 42u);
}

void TestNotifications::closedNotificationIsNeverReplaced_data()
{
    // The reasons a server gives: 1 expired, 2 dismissed by the user,
    // 3 closed by a call; and another notification's end, which changes nothing.
    QTest::addColumn<uint>("closedId");
    QTest::addColumn<uint>("reason");
    QTest::addColumn<uint>("nextReplaces");
    QTest::newRow("expired") << 42u << 1u << 0u;
    QTest::newRow("dismissed") << 42u << 2u << 0u;
    QTest::newRow("closed by a call") << 42u << 3u << 0u;
    QTest::newRow("another one expired") << 7u << 1u << 42u;
}

// A server that has let the last notification expire shows nothing for a
// replacement of it (Plasma): the next one goes out new. One still up is
// replaced. At the end of the run the one still up is taken down.
void TestNotifications::closedNotificationIsNeverReplaced()
{
    QFETCH(uint, closedId);
    QFETCH(uint, reason);
    QFETCH(uint, nextReplaces);
    serve({"body", "actions"});
    makeWindow(true);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 1);
    QTest::qWait(100);  // the id has come back
    QVERIFY(sendNotificationClosed(closedId, reason));
    QTest::qWait(200);
    m_window->presenter().PresentNewMails(Mails({"Ben", "Yo", "http://127.0.0.1:9/msg/2"}));
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE(m_server->calls[1].replacesId, nextReplaces);
    const uint shown = nextReplaces != 0 ? nextReplaces : 43u;
    QTest::qWait(100);  // its id has come back

    // An expired one (which a history may keep) is closed once the next one
    // stands in its place.
    const QList<uint> expired = reason == 1 && closedId == 42u ? QList<uint>{42u} : QList<uint>{};
    QTRY_COMPARE(m_server->closed, expired);

    m_window->accept();  // Exit
    // (The server lives on this thread: it answers once the loop runs again.)
    QTRY_COMPARE(m_server->closed, expired + QList<uint>{shown});
}

void TestNotifications::openShowsThePopupAgain()
{
    serve({"body", "actions"});
    makeWindow(true);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 1);
    m_window->presenter().popupWindow()->hide();
    m_window->presenter().OnTimer();
    QVERIFY(!m_window->presenter().popupStayMs().has_value());

    QVERIFY(sendActionInvoked(999, "open"));  // not ours
    QVERIFY(sendActionInvoked(42, "close"));  // not "Open"
    QTest::qWait(300);
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(chooseOpen([&] { return m_window->presenter().popupStayMs().has_value(); }));
    QVERIFY(m_window->presenter().popupWindow()->isVisible());
}

// A Wayland-only session: no popup, the notification in its place, and
// "Open" shows the list of new mails in the viewer, each mail a link into
// the session.
void TestNotifications::wherePopupCannotGoTheNotificationStandsIn()
{
    serve({"body", "actions"});
    makeWindow(false, false);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1", "Ben", "Yo", "http://127.0.0.1:9/msg/2"}));
    QTRY_COMPARE(m_server->calls.size(), 1);
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(!m_window->presenter().popupWindow()->isVisible());
    // The tray's tip says why no window rises.
    QVERIFY(m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip().contains(
        "\nNew mails are shown as desktop notifications here"));

    QSignalSpy loading(m_window->presenter().popupWindow()->viewer()->browser(), &QWebEngineView::loadStarted);
    QVERIFY(chooseOpen([&] { return loading.count() > 0; }));
    QTRY_COMPARE(m_window->presenter().popupWindow()->viewer()->browser()->url(),
                 QUrl::fromLocalFile(m_dir.filePath("LarkspurMailChecker_newmails_list.html")));
    QVERIFY(m_window->presenter().popupWindow()->viewer()->isVisible());
    // A title of its own, not the main window's.
    QCOMPARE(m_window->presenter().popupWindow()->viewer()->windowTitle(), QStringLiteral("Mail — Larkspur Mail Checker"));
}

// A window system that puts the popup elsewhere than at the bottom right
// (or hides it): it is withdrawn as soon as it is seen there and the
// notification stands in for that list. The next list tries the popup
// again: where it then stands right it stays, and no notification goes out.
void TestNotifications::popupPlacedElsewhereGivesWayForThatList()
{
    serve({"body", "actions"});
    int presentation = 0;
    m_popupFrame = [&presentation] {
        // Centred on the 1024 x 700 work area the first time, then in place.
        return presentation == 1 ? QRect(312, 270, 400, 160) : QRect(624, 540, 400, 160);
    };
    makeWindow(false);
    CNewMailsDlg* popup = m_window->presenter().popupWindow();
    presentation = 1;
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    QVERIFY(popup->isVisible());  // asked for, not yet seen
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QTRY_COMPARE(m_server->calls.size(), 1);

    presentation = 2;
    QSignalSpy slid(m_window->presenter().popupSlide(), &PopupSlide::slidIn);
    m_window->presenter().PresentNewMails(Mails({"Ben", "Yo", "http://127.0.0.1:9/msg/2"}));
    QVERIFY(slid.wait(5000));
    QTest::qWait(300);
    QVERIFY(popup->isVisible());
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    QCOMPARE(m_server->calls.size(), 1);
}

// "Each mail once" counts a list as told once it was seen: a popup that
// stood where it asked, or the notification that stood in for it. A list
// that reached the user in no way comes again at the next check.
void TestNotifications::aListCountsAsToldOnceSeen_data()
{
    QTest::addColumn<bool>("placedAsAsked");  // where the popup stood the first time
    QTest::addColumn<bool>("server");         // a notification server runs
    QTest::addColumn<bool>("toldAgain");
    QTest::newRow("popup seen in place") << true << false << false;
    QTest::newRow("popup withdrawn, the notification shown") << false << true << false;
    QTest::newRow("popup withdrawn, no notification server") << false << false << true;
}

void TestNotifications::aListCountsAsToldOnceSeen()
{
    QFETCH(bool, placedAsAsked);
    QFETCH(bool, server);
    QFETCH(bool, toldAgain);
    if (server)
        serve({"body", "actions"});
    bool inPlace = placedAsAsked;
    m_popupFrame = [&inPlace] { return inPlace ? QRect(624, 540, 400, 160) : QRect(312, 270, 400, 160); };
    m_onlyNew = true;
    makeWindow(false);
    NewMailsPresenter& presenter = m_window->presenter();
    const NewMailList ada = Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"});
    QSignalSpy slid(presenter.popupSlide(), &PopupSlide::slidIn);
    presenter.PresentNewMails(ada);
    QVERIFY(slid.wait(5000));
    if (server)
        QTRY_COMPARE(m_server->calls.size(), 1);
    presenter.OnTimer();
    QTRY_VERIFY(!presenter.popupWindow()->isVisible());

    inPlace = true;
    presenter.PresentNewMails(ada);  // the same unread mail at the next check
    QCOMPARE(presenter.popupStayMs().has_value(), toldAgain);
}

// A check that finds nothing new (the mails read elsewhere, or marked
// read) takes down the notification that still tells of them.
void TestNotifications::nothingNewTakesTheNotificationDown()
{
    serve({"body", "actions"});
    makeWindow(false, false);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    QTRY_COMPARE(m_server->calls.size(), 1);
    // The client learns the id from the server's answer, which may come late.
    for (int tries = 0; tries < 50 && m_server->closed.isEmpty(); ++tries) {
        m_window->presenter().PresentNewMails({});
        QTest::qWait(100);
    }
    QCOMPARE(m_server->closed, QList<uint>{42});
    // Once down, it is not asked for again.
    m_window->presenter().PresentNewMails({});
    QTest::qWait(200);
    QCOMPARE(m_server->closed.size(), 1);
    QCOMPARE(m_server->calls.size(), 1);
}

// A server that keeps expired notifications in a history (Plasma): once
// nothing is new, the one that expired is closed too, so that no entry of
// the program's claims unread mail.
void TestNotifications::expiredNotificationGoesWhenNothingIsNew()
{
    serve({"body", "actions"});
    makeWindow(false, false);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    QTRY_COMPARE(m_server->calls.size(), 1);
    QTest::qWait(100);  // the id has come back
    QVERIFY(sendNotificationClosed(42, 1));
    QTest::qWait(200);
    m_window->presenter().PresentNewMails({});
    QTRY_COMPARE(m_server->closed, QList<uint>{42u});
    QTest::qWait(200);
    QCOMPARE(m_server->closed, QList<uint>{42u});  // once
}

void TestNotifications::noServerNoError()
{
    makeWindow(true);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    QTest::qWait(300);  // the unanswered call ends in silence
}

void TestNotifications::pauseHoldsThenPresentsOnce_data()
{
    QTest::addColumn<bool>("mailsMeanwhile");
    QTest::addColumn<bool>("byResume");  // the pause ended by Resume, or by its time
    QTest::newRow("mails found, pause runs out") << true << false;
    QTest::newRow("mails found, resumed") << true << true;
    QTest::newRow("nothing found") << false << false;
}

// While paused the checks go on but nothing rises and nothing is sent; the
// end of the pause presents once what was found meanwhile, and nothing when
// nothing was.
void TestNotifications::pauseHoldsThenPresentsOnce()
{
    QFETCH(bool, mailsMeanwhile);
    QFETCH(bool, byResume);
    serve({"body", "actions"});
    makeWindow(true);
    MenuItem(m_window->findChild<QMenu*>("pauseMenu"), "30 minutes")->trigger();
    QVERIFY(m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip().endsWith("\nNotifications paused until 07:30"));
    if (mailsMeanwhile) {
        m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
        m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1", "Ben", "Yo", "http://127.0.0.1:9/msg/2"}));
    } else {
        m_window->presenter().PresentNewMails({});
    }
    QTest::qWait(300);
    QCOMPARE(m_server->calls.size(), 0);
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(!m_window->presenter().popupWindow()->isVisible());

    if (byResume)
        MenuItem(m_window->findChild<QMenu*>("trayMenu"), "&Resume notifications")->trigger();
    else
        m_clock->Advance(30 * 60 * 1000);
    QVERIFY(!m_parts->pause().isHolding());
    QVERIFY(!m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip().contains("paused"));
    if (!mailsMeanwhile) {
        QTest::qWait(300);
        QCOMPARE(m_server->calls.size(), 0);
        QVERIFY(!m_window->presenter().popupStayMs().has_value());
        return;
    }
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 1);
    QCOMPARE(m_server->calls[0].summary, QStringLiteral("2 new mails"));
    QTest::qWait(300);
    QCOMPARE(m_server->calls.size(), 1);
}

// The pause's end is kept in the options file: a restart stays paused.
void TestNotifications::pauseIsKeptAcrossARestart()
{
    serve({"body"});
    makeWindow(true);
    MenuItem(m_window->findChild<QMenu*>("pauseMenu"), "1 hour")->trigger();
    QVERIFY(m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip().endsWith("\nNotifications paused until 08:00"));
    // Told by the watch's clock, a Wednesday: the pause that ends on the
    // next day names it.
    MenuItem(m_window->findChild<QMenu*>("pauseMenu"), "Until tomorrow 08:00")->trigger();
    QVERIFY(m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip().endsWith(
        "\nNotifications paused until Thu 08:00"));
    MenuItem(m_window->findChild<QMenu*>("pauseMenu"), "1 hour")->trigger();
    QSettings file(m_dir.filePath("larkspur-mail-checker.conf"), QSettings::IniFormat);
    QCOMPARE(QDateTime::fromString(file.value("Notifications/PausedUntil").toString(), Qt::ISODate),
             m_clock->CurrentDateTime().addSecs(3600));
    m_window.reset();
    makeWindow(true);
    QCOMPARE(m_parts->pause().pausedUntil(), m_clock->CurrentDateTime().addSecs(3600));
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    QTest::qWait(300);
    QCOMPARE(m_server->calls.size(), 0);
    m_clock->Advance(3600 * 1000);
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 1);
    file.sync();
    QVERIFY(!file.contains("Notifications/PausedUntil"));
}

// The options file may say anything (edited by hand, or saved by a clock
// set years ahead): a pause read back from it lasts a week at most, as one
// asked for does.
void TestNotifications::pauseReadFromTheFileLastsAWeekAtMost()
{
    serve({"body"});
    {
        QSettings file(m_dir.filePath("larkspur-mail-checker.conf"), QSettings::IniFormat);
        file.setValue("Notifications/PausedUntil", QStringLiteral("2035-01-01T00:00:00"));
    }
    makeWindow(true);
    const QDateTime aWeekOn = m_clock->CurrentDateTime().addSecs(7LL * 24 * 3600);
    QCOMPARE(m_parts->pause().pausedUntil(), aWeekOn);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    m_clock->Advance(7LL * 24 * 3600 * 1000);
    QVERIFY(!m_parts->pause().isHolding());
    // Told once the pause is over: the popup, then the notification as it goes.
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 1);
    QSettings file(m_dir.filePath("larkspur-mail-checker.conf"), QSettings::IniFormat);
    QVERIFY(!file.contains("Notifications/PausedUntil"));
}

// A server that says do-not-disturb holds the popup and the notification;
// when it lifts it, the list is presented once.
void TestNotifications::doNotDisturbHoldsThePresentation_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("the server's Inhibited") << "server";
    QTest::newRow("GNOME's show-banners") << "gnome";
}

// The desktop's do-not-disturb, however it says it: nothing rises and
// nothing is sent while it holds; once it is switched off the list is
// presented once.
void TestNotifications::doNotDisturbHoldsThePresentation()
{
    QFETCH(QString, source);
    serve({"body"});
    GSettings* gnome = g_settings_new("org.gnome.desktop.notifications");
    if (source == "server")
        m_server->inhibitedValue = true;
    else
        g_settings_set_boolean(gnome, "show-banners", FALSE);
    m_gnomeBanners = true;
    makeWindow(true);
    QTRY_VERIFY(m_parts->pause().isInhibited());
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    QTest::qWait(300);
    QCOMPARE(m_server->calls.size(), 0);
    QVERIFY(!m_window->presenter().popupStayMs().has_value());

    if (source == "server") {
        m_server->inhibitedValue = false;
        QVERIFY(m_server->Emit("PropertiesChanged",
                               {FakeNotificationServer::kService, QVariantMap{{"Inhibited", false}}, QStringList()},
                               "org.freedesktop.DBus.Properties"));
    } else {
        g_settings_set_boolean(gnome, "show-banners", TRUE);
    }
    QTRY_VERIFY(m_window->presenter().popupStayMs().has_value());
    m_window->presenter().OnTimer();
    QTRY_COMPARE(m_server->calls.size(), 1);
    QTest::qWait(200);
    QCOMPARE(m_server->calls.size(), 1);
    g_object_unref(gnome);
}

// Quiet begins while the popup stands (a prompt of the system came up under
// it, the user said quiet): it leaves at once, and its list rises again
// once quiet ends.
void TestNotifications::quietBeginningTakesThePopupDown()
{
    serve({"body"});
    makeWindow(false);
    NewMailsPresenter& presenter = m_window->presenter();
    presenter.PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    QVERIFY(presenter.popupWindow()->isVisible());
    QVERIFY(presenter.popupStayMs().has_value());

    m_server->inhibitedValue = true;
    QVERIFY(m_server->Emit("PropertiesChanged",
                           {FakeNotificationServer::kService, QVariantMap{{"Inhibited", true}}, QStringList()},
                           "org.freedesktop.DBus.Properties"));
    QTRY_VERIFY(m_parts->pause().isInhibited());
    QVERIFY(!presenter.popupStayMs().has_value());
    QTRY_VERIFY(!presenter.popupWindow()->isVisible());

    m_server->inhibitedValue = false;
    QVERIFY(m_server->Emit("PropertiesChanged",
                           {FakeNotificationServer::kService, QVariantMap{{"Inhibited", false}}, QStringList()},
                           "org.freedesktop.DBus.Properties"));
    QTRY_VERIFY(presenter.popupStayMs().has_value());
    QVERIFY(presenter.popupWindow()->isVisible());
    QCOMPARE(m_server->calls.size(), 0);
}

void TestNotifications::showNewMailsAgain_data()
{
    QTest::addColumn<bool>("popupCanPlace");
    QTest::newRow("the popup again") << true;
    QTest::newRow("the notification where no popup can go") << false;
}

// "ShowNewMails" of the bus and the command line: the last list once more.
void TestNotifications::showNewMailsAgain()
{
    QFETCH(bool, popupCanPlace);
    serve({"body"});
    makeWindow(false, popupCanPlace);
    m_window->presenter().ShowNewMailsAgain();  // nothing presented yet: nothing to show
    QTest::qWait(200);
    QCOMPARE(m_server->calls.size(), 0);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1"}));
    // The first presentation: the popup, or where it cannot go the notification.
    const int before = popupCanPlace ? 0 : 1;
    QTRY_COMPARE(m_server->calls.size(), before);
    m_window->presenter().OnTimer();
    m_window->presenter().ShowNewMailsAgain();
    if (popupCanPlace) {
        QVERIFY(m_window->presenter().popupStayMs().has_value());
        QTest::qWait(200);
        QCOMPARE(m_server->calls.size(), before);
    } else {
        QTRY_COMPARE(m_server->calls.size(), before + 1);
        QCOMPARE(m_server->calls.last().summary, QStringLiteral("1 new mail"));
    }
}

// With "each mail once", a check that finds one of the mails read finds
// nothing new to tell; "Show new mails" then lists only what is still unread.
void TestNotifications::showNewMailsAgainLeavesOutWhatWasRead()
{
    serve({"body"});
    m_onlyNew = true;
    makeWindow(false, false);
    m_window->presenter().PresentNewMails(Mails({"Ada", "Hi", "http://127.0.0.1:9/msg/1", "Ben", "Yo", "http://127.0.0.1:9/msg/2"}));
    QTRY_COMPARE(m_server->calls.size(), 1);
    m_window->presenter().PresentNewMails(Mails({"Ben", "Yo", "http://127.0.0.1:9/msg/2"}));  // Ada's read
    m_window->presenter().ShowNewMailsAgain();
    QTRY_COMPARE(m_server->calls.size(), 2);
    QCOMPARE(m_server->calls.last().summary, QStringLiteral("1 new mail"));
    QVERIFY(m_server->calls.last().body.contains("Ben"));
}

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
