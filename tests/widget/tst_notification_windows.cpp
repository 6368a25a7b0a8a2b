#include "app/CCheckerDlg.h"
#include "browser/CExplorer1.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/DialogUnits.h"
#include "windows/NewMailsPresenter.h"
#include "support/IsolatedWindowConfig.h"
#include "support/MenuItem.h"
#include "windows/PopupSlide.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

namespace {

const QRect kWorkArea(100, 30, 1200, 700); // right edge 1300, bottom edge 730
const QRect kPopupUp(900, 570, 400, 160);
const QRect kPopupDown(900, 730, 400, 0);

// Down: its top on the work area's bottom edge and no client area left
// (decorations, where there are any, cannot shrink further).
// Slid down: hidden, and its page holds no renderer.
bool IsDown(const CNewMailsDlg* popup)
{
    return popup->isHidden()
        && popup->browser()->get_Application()->lifecycleState() == QWebEnginePage::LifecycleState::Discarded;
}

// How many top-level windows of a kind there are.
template <typename Window> int TopLevels()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(), [](QWidget* w) { return qobject_cast<Window*>(w); }));
}

} // namespace

class TestNotificationWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowsMadeWhenFirstNeeded();
    void popupCreatedHiddenAtRest();
    void presentationSlidesUpAndWritesThePage();
    void presentationOfNothingShowsNothing();
    void timerOneSlidesItDown();
    void closingSlidesDownAndStopsTimerOne_data();
    void closingSlidesDownAndStopsTimerOne();
    void secondPresentationRestartsFromTheBottom();
    void mailOpenedPostponesSlideAndCheck_data();
    void mailOpenedPostponesSlideAndCheck();
    void unwritablePageLeavesPopupAsItWas();
    void viewerKeepsItsMargins();
    void viewerIgnoresTinyAndHiddenSizes();
    void viewerClosesToHidden();
    void donateShowsTheLocalPage();
    void trayMenuGreysByState();
    void trayMenuCommands();
    void minimizeToTray_data();
    void minimizeToTray();
    void exitEndsWithOkAndWritesSettings();
    void trayClicks_data();
    void trayClicks();
    void eachMailOnce();
    void eachMailOnceCountsOnlyWhatWasShown();
    void optionsAreKept();

private:
    bool present(const QStringList& mails);
    bool waitForSlide();
    template <typename T> T* child(const char* name) { return m_window->findChild<T*>(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<WatchParts> m_parts;
    std::unique_ptr<CCheckerDlg> m_window;
    QString m_pageFolder;
};

void TestNotificationWindows::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestNotificationWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_pageFolder = m_dir->filePath("runtime");
    QVERIFY(QDir().mkpath(m_pageFolder));
    m_profile = std::make_unique<QWebEngineProfile>();
    m_parts = IsolatedWatch(m_profile.get());
    CheckerDlgConfig config = IsolatedWindowConfig(m_dir->path(), m_profile.get(), *m_parts);
    config.presentation.workArea = [] { return kWorkArea; };
    config.presentation.pageFolder = m_pageFolder;
    config.trayAvailable = [] { return true; };  // as on a desktop with a panel
    m_window = std::make_unique<CCheckerDlg>(config);
    m_window->OnInitDialog();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestNotificationWindows::cleanup()
{
    m_window.reset();
    m_parts.reset();
    m_profile.reset();
}

bool TestNotificationWindows::present(const QStringList& mails)
{
    NewMailList list;
    for (qsizetype i = 0; i + 2 < mails.size(); i += 3)
        list.appendMail(mails[i], mails[i + 1], mails[i + 2]);
    // The end of an inbox scan presents the list.
    m_window->presenter().PresentNewMails(list);
    return true;
}

bool TestNotificationWindows::waitForSlide()
{
    QSignalSpy finished(m_window->presenter().popupSlide(), &PopupSlide::finished);
    return finished.wait(3000);
}

// The first check goes out without waiting for windows it has no use for:
// the popup and the viewers are made when first needed.
void TestNotificationWindows::windowsMadeWhenFirstNeeded()
{
    QCOMPARE(TopLevels<CNewMailsDlg>(), 0);
    QCOMPARE(TopLevels<CMailDlg>(), 0);
    present({});
    QCOMPARE(TopLevels<CNewMailsDlg>(), 0);
    present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
    QCOMPARE(TopLevels<CNewMailsDlg>(), 1);
    QCOMPARE(TopLevels<CMailDlg>(), 1);  // the popup's own viewer
    QVERIFY(m_window->viewer());
    QCOMPARE(TopLevels<CMailDlg>(), 2);
}

void TestNotificationWindows::popupCreatedHiddenAtRest()
{
    CNewMailsDlg* popup = m_window->presenter().popupWindow();
    QVERIFY(popup->isHidden());
    QCOMPARE(popup->geometry(), kPopupDown);
    QCOMPARE(popup->windowTitle(), QStringLiteral("New Larkspur Mails"));
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!popup->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(popup->browser()->property("controlId").toInt(), 1002);
    QVERIFY(m_window->viewer()->isHidden());
    QCOMPARE(m_window->viewer()->windowTitle(), QStringLiteral("Mail — Larkspur Mail Checker"));
}

void TestNotificationWindows::presentationSlidesUpAndWritesThePage()
{
    QSignalSpy loaded(m_window->presenter().popupWindow()->browser(), &CExplorer1::DocumentComplete);
    present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
    QVERIFY(waitForSlide());
    CNewMailsDlg* popup = m_window->presenter().popupWindow();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->windowRect(), kPopupUp);
    // The page fills the window under the popup's own caption, inside its
    // border line, laid out at its full height.
    const QWidget* caption = popup->findChild<QWidget*>("caption");
    QVERIFY(caption && caption->isVisible());
    QCOMPARE(caption->geometry().topLeft(), QPoint(1, 1));
    QCOMPARE(popup->browser()->geometry().topLeft(), QPoint(1, caption->geometry().bottom() + 1));
    QCOMPARE(popup->browser()->width(), popup->width() - 2);
    QCOMPARE(popup->browser()->geometry().bottom(), popup->height() - 2);
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    QCOMPARE(m_window->presenter().popupStayMs().value_or(0), 10000);

    const QString page = m_pageFolder + "/LarkspurMailChecker_newmails.html";
    QVERIFY(QFile::exists(page));
    QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    QCOMPARE(popup->browser()->get_LocationURL(), QUrl::fromLocalFile(page).toString());
}

void TestNotificationWindows::presentationOfNothingShowsNothing()
{
    present({});
    QTest::qWait(100);
    QVERIFY(m_window->presenter().popupWindow()->isHidden());
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(!QFile::exists(m_pageFolder + "/LarkspurMailChecker_newmails.html"));
}

void TestNotificationWindows::timerOneSlidesItDown()
{
    present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
    QVERIFY(waitForSlide());
    // Stop leaves the popup to its timer.
    m_window->OnBnClickedStart();
    m_window->OnBnClickedStop();
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    m_window->presenter().OnTimer();
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(waitForSlide());
    QVERIFY(IsDown(m_window->presenter().popupWindow()));
}

void TestNotificationWindows::closingSlidesDownAndStopsTimerOne_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("close box") << false;
    QTest::newRow("Esc") << true;
}

void TestNotificationWindows::closingSlidesDownAndStopsTimerOne()
{
    QFETCH(bool, byEsc);
    present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
    QVERIFY(waitForSlide());
    QSignalSpy finished(m_window->presenter().popupSlide(), &PopupSlide::finished);
    if (byEsc)
        QTest::keyClick(m_window->presenter().popupWindow(), Qt::Key_Escape);
    else
        m_window->presenter().popupWindow()->close();
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(m_window->presenter().popupSlide()->isSliding());
    QVERIFY(finished.wait(3000));
    QVERIFY(IsDown(m_window->presenter().popupWindow()));
}

void TestNotificationWindows::secondPresentationRestartsFromTheBottom()
{
    present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
    QVERIFY(waitForSlide());
    present({"Ben", "Again", "http://127.0.0.1:9/msg/2"});
    QTest::qWait(1);
    QVERIFY(m_window->presenter().popupWindow()->windowRect().height() < 160);
    QVERIFY(waitForSlide());
    QCOMPARE(m_window->presenter().popupWindow()->windowRect(), kPopupUp);
    QFile page(m_pageFolder + "/LarkspurMailChecker_newmails.html");
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QVERIFY(text.contains("Again") && !text.contains("Hello"));
}

void TestNotificationWindows::mailOpenedPostponesSlideAndCheck_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("cycle running") << true;
    QTest::newRow("cycle stopped") << false;
}

void TestNotificationWindows::mailOpenedPostponesSlideAndCheck()
{
    QFETCH(bool, running);
    present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
    QVERIFY(waitForSlide());
    // Started just now: nobody answers at the entry address, but the check
    // fails only once the event loop runs again.
    if (running)
        m_window->OnBnClickedStart();
    emit m_window->presenter().popupWindow()->mailOpened();
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    QCOMPARE(m_window->presenter().popupStayMs().value_or(0), 20000);
    QCOMPARE(m_window->watch().nextTickInMs() != 0, running);
    if (running)
        QCOMPARE(m_window->watch().nextTickInMs(), 240000 + 20000);
    m_window->OnBnClickedStop();
}

void TestNotificationWindows::unwritablePageLeavesPopupAsItWas()
{
    // A folder in the page's place: nothing can be written there.
    QVERIFY(QDir(m_pageFolder).mkdir("LarkspurMailChecker_newmails.html"));
    present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
    QTest::qWait(100);
    QVERIFY(m_window->presenter().popupWindow()->isHidden());
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(!m_window->presenter().popupSlide()->isSliding());
}

void TestNotificationWindows::viewerKeepsItsMargins()
{
    CMailDlg* viewer = m_window->viewer();
    CExplorer1* browser = viewer->browser();
    QCOMPARE(browser->property("controlId").toInt(), 1003);
    viewer->resize(969, 508);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // The browser stops a 2-unit strip short of the right edge, in the
    // dialog units of the font the viewer gets: 4 pixels with DejaVu Sans
    // at 9 pt, 3 with Noto Sans.
    const DialogUnits units = DialogUnits::OfFont(viewer->font(), viewer);
    const int strip = units.toPixels(QRect(0, 0, 510, 290)).width() - units.toPixels(QRect(0, 0, 508, 290)).width();
    QVERIFY(strip > 0);
    const int rightMargin = viewer->width() - browser->geometry().right() - 1;
    QCOMPARE(rightMargin, strip);
    auto margins = [&] {
        const QRect g = browser->geometry();
        return QList<int>{g.left(), g.top(), viewer->width() - g.left() - g.width(), viewer->height() - g.top() - g.height()};
    };
    const QList<int> before = margins();
    viewer->resize(700, 400);
    QCOMPARE(margins(), before);
    viewer->showMaximized();
    QTRY_VERIFY(viewer->isMaximized());
    QTRY_COMPARE(margins(), before);
    viewer->showNormal();
    QTRY_COMPARE(margins(), before);
    viewer->hide();
}

void TestNotificationWindows::viewerIgnoresTinyAndHiddenSizes()
{
    CMailDlg* viewer = m_window->viewer();
    CExplorer1* browser = viewer->browser();
    viewer->resize(969, 508);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const QRect before = browser->geometry();

    // A size below 2 (as a minimised window has) is not measured, and
    // restoring leaves the browser exactly as it was.
    viewer->resize(1, 1);
    QCOMPARE(browser->geometry(), before);
    viewer->resize(969, 508);
    QCOMPARE(browser->geometry(), before);

    // A change made while hidden is measured once the window shows again.
    viewer->hide();
    viewer->resize(869, 458);
    QCOMPARE(browser->geometry(), before);
    viewer->show();
    QCOMPARE(browser->geometry(), before.adjusted(0, 0, -100, -50));
    viewer->hide();
}

void TestNotificationWindows::viewerClosesToHidden()
{
    CMailDlg* viewer = m_window->viewer();
    viewer->ShowMaximizedInFront();
    QVERIFY(viewer->isVisible());
    viewer->close();
    QVERIFY(viewer->isHidden());
    viewer->ShowMaximizedInFront();
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isMaximized());
    viewer->hide();
}

void TestNotificationWindows::donateShowsTheLocalPage()
{
    QFile page(m_dir->filePath("donate.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><title>thanks</title><body>Thanks</body></html>");
    page.close();
    CMailDlg* viewer = m_window->viewer();
    QSignalSpy loaded(viewer->browser(), &CExplorer1::DocumentComplete);
    QTest::mouseClick(child<QPushButton>("donateButton"), Qt::LeftButton);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isMaximized());
    QVERIFY(loaded.wait(10000));
    QCOMPARE(viewer->browser()->get_LocationURL(), QUrl::fromLocalFile(m_dir->filePath("donate.htm")).toString());
    QCOMPARE(viewer->browser()->title(), QStringLiteral("thanks"));
    QVERIFY(!m_window->watch().isRunning());
    viewer->hide();
}

void TestNotificationWindows::trayMenuGreysByState()
{
    QMenu* menu = m_window->findChild<QMenu*>("trayMenu");
    // The program's name, then where the watch stands.
    QCOMPARE(m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip(), QStringLiteral("Larkspur Mail Checker\nStopped"));
    auto states = [&] {
        emit menu->aboutToShow();
        QStringList enabled;
        for (QAction* action : menu->actions().mid(0, 4))  // the four commands; the options follow
            enabled << action->text() + (action->isEnabled() ? "" : " (grey)");
        return enabled;
    };
    QCOMPARE(states(), (QStringList{"&Open", "&Start", "S&top (grey)", "&Exit"}));
    // Greyed as the cycle changes, before any menu opens (a panel may show
    // a copy of the menu and never ask).
    m_window->OnBnClickedStart();
    QVERIFY(!MenuItem(menu, "&Start")->isEnabled());
    QVERIFY(MenuItem(menu, "S&top")->isEnabled());
    m_window->OnBnClickedStop();
    QVERIFY(MenuItem(menu, "&Start")->isEnabled());
    QVERIFY(!MenuItem(menu, "S&top")->isEnabled());
    m_window->OnMenuStart();
    QCOMPARE(states(), (QStringList{"&Open", "&Start (grey)", "S&top", "&Exit"}));
    m_window->OnMenuStop();
    QCOMPARE(states(), (QStringList{"&Open", "&Start", "S&top (grey)", "&Exit"}));
}

void TestNotificationWindows::trayMenuCommands()
{
    QMenu* menu = m_window->findChild<QMenu*>("trayMenu");
    MenuItem(menu, "&Start")->trigger();
    QVERIFY(m_window->watch().isRunning());
    QVERIFY(!child<QPushButton>("startButton")->isEnabled());
    MenuItem(menu, "S&top")->trigger();
    QVERIFY(!m_window->watch().isRunning());
    QVERIFY(child<QPushButton>("startButton")->isEnabled());
}

void TestNotificationWindows::minimizeToTray_data()
{
    QTest::addColumn<bool>("boxTicked");
    QTest::addColumn<bool>("trayHost");
    QTest::addColumn<bool>("popupUp");
    QTest::addColumn<bool>("toTray");
    QTest::newRow("to the tray") << true << true << false << true;
    QTest::newRow("to the tray, popup up") << true << true << true << true;
    QTest::newRow("box clear: ordinary minimise") << false << true << false << false;
    // No status icon (a desktop without a tray host): no hiding with no way back.
    QTest::newRow("no tray host: to the taskbar") << true << false << false << false;
}

void TestNotificationWindows::minimizeToTray()
{
    QFETCH(bool, boxTicked);
    QFETCH(bool, trayHost);
    QFETCH(bool, popupUp);
    QFETCH(bool, toTray);
    child<QCheckBox>("minimizeToTrayCheckBox")->setChecked(boxTicked);
    if (!trayHost)
        m_window->findChild<QSystemTrayIcon*>("trayIcon")->hide();
    if (popupUp) {
        present({"Ada", "Hello", "http://127.0.0.1:9/msg/1"});
        QVERIFY(waitForSlide());
    }
    m_window->showMinimized();
    QTest::qWait(50);
    QCOMPARE(m_window->isHidden(), toTray);
    QVERIFY(m_window->isMinimized());
    QCOMPARE(m_window->presenter().popupWindow()->isVisible(), popupUp);

    // A click on the icon brings it back in its normal size.
    m_window->OnTrayActivated(QSystemTrayIcon::DoubleClick);
    QVERIFY(m_window->isVisible());
    QTRY_VERIFY(!m_window->isMinimized());
    m_window->hide();
    m_window->OnMenuOpen();
    QVERIFY(m_window->isVisible());
}

// What each way of activating the icon does.
void TestNotificationWindows::trayClicks_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("opens");
    QTest::newRow("single left click (StatusNotifierItem)") << int(QSystemTrayIcon::Trigger) << true;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true;
    QTest::newRow("context menu") << int(QSystemTrayIcon::Context) << false;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
}

void TestNotificationWindows::trayClicks()
{
    QFETCH(int, reason);
    m_window->showMinimized();
    QTRY_VERIFY(m_window->isHidden());
    m_window->OnTrayActivated(QSystemTrayIcon::ActivationReason(reason));
    QTEST(m_window->isVisible(), "opens");
    if (m_window->isVisible())
        QTRY_VERIFY(!m_window->isMinimized());
}

void TestNotificationWindows::exitEndsWithOkAndWritesSettings()
{
    m_window->hide(); // Exit works from the tray with the window hidden
    QSignalSpy ended(m_window.get(), &CCheckerDlg::windowEnded);
    MenuItem(m_window->findChild<QMenu*>("trayMenu"), "&Exit")->trigger();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toInt(), int(QDialog::Accepted));
    QVERIFY(!m_window->findChild<QSystemTrayIcon*>("trayIcon")->isVisible());
    QVERIFY(QFile::exists(m_dir->filePath("config.dat")));
    QVERIFY(m_window->presenter().popupWindow()->isHidden());
}

// "Tell me about each mail once": a mail presented once is not presented
// again while it stays unread; a new one is presented alone.
void TestNotificationWindows::eachMailOnce()
{
    MenuItem(m_window->findChild<QMenu*>("trayMenu"), "Tell me about each mail once")->trigger();
    const QStringList ada = {"Ada", "Hello", "http://127.0.0.1:9/msg/1"};
    const QStringList ben = {"Ben", "Lunch on Friday", "http://127.0.0.1:9/msg/2"};
    auto page = [&] {
        QFile file(m_pageFolder + "/LarkspurMailChecker_newmails.html");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    present(ada);
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    QVERIFY(page().contains("Hello"));
    QVERIFY(waitForSlide());  // seen once it stands in its place
    m_window->presenter().OnTimer();
    QVERIFY(QFile::remove(m_pageFolder + "/LarkspurMailChecker_newmails.html"));

    present(ada);  // the same unread mail at the next check
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(page().isEmpty());

    present(ada + ben);
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    QVERIFY(page().contains("Lunch on Friday"));
    QVERIFY(!page().contains("Hello"));
}

// A list whose page could not be written reached the user in no way: it is
// presented at the next check, not counted as told.
void TestNotificationWindows::eachMailOnceCountsOnlyWhatWasShown()
{
    MenuItem(m_window->findChild<QMenu*>("trayMenu"), "Tell me about each mail once")->trigger();
    const QStringList ada = {"Ada", "Hello", "http://127.0.0.1:9/msg/1"};
    const QString pagePath = m_pageFolder + "/LarkspurMailChecker_newmails.html";
    QVERIFY(QDir().mkpath(pagePath));  // a folder where the page goes: no page is written
    present(ada);
    QVERIFY(!m_window->presenter().popupStayMs().has_value());
    QVERIFY(!m_window->presenter().popupWindow()->isVisible());

    QVERIFY(QDir().rmdir(pagePath));
    present(ada);
    QVERIFY(m_window->presenter().popupStayMs().has_value());
    QFile page(pagePath);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(page.readAll().contains("Hello"));
}

// The options live in their own file, not in config.dat, and come back.
void TestNotificationWindows::optionsAreKept()
{
    QMenu* tray = m_window->findChild<QMenu*>("trayMenu");
    QAction* desktop = MenuItem(tray, "Desktop notifications");
    QAction* once = MenuItem(tray, "Tell me about each mail once");
    QVERIFY(desktop && once);
    QVERIFY(!desktop->isChecked() && !once->isChecked());
    // The same items in the window's own menu.
    QVERIFY(MenuItem(m_window->findChild<QMenu*>("systemMenu"), "Desktop notifications") == desktop);
    desktop->trigger();

    QSettings file(m_dir->filePath("larkspur-mail-checker.conf"), QSettings::IniFormat);
    QCOMPARE(file.value("Notifications/Desktop").toBool(), true);
    QCOMPARE(file.value("Notifications/OnlyNew").toBool(), false);

    // The next run reads them back.
    m_window.reset();
    m_window = std::make_unique<CCheckerDlg>(IsolatedWindowConfig(m_dir->path(), m_profile.get(), *m_parts));
    m_window->OnInitDialog();
    QVERIFY(MenuItem(m_window->findChild<QMenu*>("trayMenu"), "Desktop notifications")->isChecked());
    QVERIFY(!MenuItem(m_window->findChild<QMenu*>("trayMenu"), "Tell me about each mail once")->isChecked());
    QVERIFY(!QFile(m_dir->filePath("config.dat")).exists() || !QFile(m_dir->filePath("config.dat")).readAll().contains("Notifications"));
}

QTEST_MAIN(TestNotificationWindows)
#include "tst_notification_windows.moc"
