/*
 * Widget tests for the checker's main dialog, each run against a window built afresh. init builds
 * an isolated web profile, the watch parts on it and a CCheckerDlg whose reporter records each
 * reported text in m_messages, then calls OnInitDialog and shows the window. cleanup tears these
 * down in reverse order. The tests drive the dialog through its handlers, keys and synthetic focus
 * events, then read back widgets found by object name and the state of its watch. They cover
 * first-start defaults, tab order, the ways the window ends, the start/stop cycle, interval
 * parsing, bringing the window to the front and the status line.
 */
#include "app/CCheckerDlg.h"
#include "app/TrayIcon.h"
#include "browser/CExplorer1.h"
#include "windows/CMailDlg.h"
#include "controls/CAnimatedPicture.h"
#include "browser/SessionBrowser.h"
#include "support/IsolatedWindowConfig.h"

#include <QCheckBox>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

#include <csignal>

#include "app/SignalBridge.h"

// Qt Test runs these slots in declaration order, calling init before and cleanup after each test
// function.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStart();
    void tabOrder();
    void endPaths_data();
    void endPaths();
    void enterInUserIdStarts();
    void startAndStop();
    void intervalBox_data();
    void intervalBox();
    void intervalChangeKeepsRunningPeriod();
    void intervalBoxUnderItsOwnMenu();
    void timerTickStartsACheck();
    void bringToFrontFromHidden();
    void checkNowOnlyWhileRunning();
    void statusFollowsTheCycle();

private:
    // findChild searches recursively, so any widget under the window is found by object name; the
    // result is null when no widget of type T has that name.
    template <typename T> T* child(const char* name) { return m_window->findChild<T*>(name); }

    // The watch's browser is built on this profile, so it is destroyed last in cleanup.
    std::unique_ptr<QWebEngineProfile> m_profile;
    // Watch components made by IsolatedWatch; the window's config refers to them, so they must
    // outlive the window.
    std::unique_ptr<WatchParts> m_parts;
    std::unique_ptr<CCheckerDlg> m_window;
    // Folder handed to IsolatedWindowConfig; a new one for each test, so no settings file carries
    // over.
    std::unique_ptr<QTemporaryDir> m_exeDir;
    // Texts the window reported through config.reporter, emptied at each init.
    QStringList m_messages;
};

void TestMainWindow::init()
{
    // Each test starts as a first start: no settings file, no autostart entry.
    QStandardPaths::setTestModeEnabled(true);
    // Reassigning deletes the previous test's temporary folder and creates a new empty one.
    m_exeDir = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    m_profile = std::make_unique<QWebEngineProfile>();
    m_parts = IsolatedWatch(m_profile.get());
    CheckerDlgConfig config = IsolatedWindowConfig(m_exeDir->path(), m_profile.get(), *m_parts);
    // Collects the message text in place of whatever the reporter would otherwise do, so no box
    // waits on a user.
    config.reporter = [this](QWidget*, const QString&, const QString& text, QMessageBox::Icon) { m_messages << text; };
    m_window = std::make_unique<CCheckerDlg>(config);
    // Initialised by an explicit call before show; QVERIFY aborts the test if the window is never
    // exposed.
    m_window->OnInitDialog();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindow::cleanup()
{
    // Window first, then the parts it was configured with, then the profile they rest on, so
    // nothing outlives what it was built on.
    m_window.reset();
    m_parts.reset();
    m_profile.reset();
}

void TestMainWindow::firstStart()
{
    // The default interval: 4 minutes shown, kept as 4 × 60000 = 240000 ms.
    QCOMPARE(child<QLineEdit>("intervalEdit")->text(), QStringLiteral("4"));
    QCOMPARE(m_window->IntervalMs(), 240000);
    QVERIFY(child<QCheckBox>("minimizeToTrayCheckBox")->isChecked());
    for (const char* name : {"startWithWindowsCheckBox", "savePasswordCheckBox", "autoLoginCheckBox"})
        QVERIFY2(!child<QCheckBox>(name)->isChecked(), name);
    // Auto-login starts disabled as well as unchecked.
    QVERIFY(!child<QCheckBox>("autoLoginCheckBox")->isEnabled());
    QVERIFY(!child<QPushButton>("stopButton")->isEnabled());
    QVERIFY(child<QPushButton>("startButton")->isEnabled());
    // As the dialog's default button, Start is what Return in a line edit presses.
    QVERIFY(child<QPushButton>("startButton")->isDefault());
    QVERIFY(child<QLineEdit>("userIdEdit")->text().isEmpty());
    QVERIFY(child<QLineEdit>("passwordEdit")->text().isEmpty());
    QCOMPARE(child<QLineEdit>("passwordEdit")->echoMode(), QLineEdit::Password);
    QVERIFY(!m_window->watch().isRunning());
    QCOMPARE(m_window->watch().sessionState(), StateEntry);
    QVERIFY(m_window->watch().isFirstCheck());
    QVERIFY(m_window->watch().newMails().isEmpty());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Larkspur Mail Checker"));
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes, together with no maximise button, mean the window has a
    // fixed size.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());

    // The session's browser is the watch's, never seen and no part of the form.
    QVERIFY(!m_parts->browser().control().isVisible());
    // Only direct children are searched: the browser must not be parented to the dialog itself.
    QVERIFY(!m_window->findChild<CExplorer1*>(QString(), Qt::FindDirectChildrenOnly));

    // The interval box takes digits only.
    QLineEdit* interval = child<QLineEdit>("intervalEdit");
    interval->clear();
    QTest::keyClicks(interval, "1a-2");
    // Each character is typed separately; the non-digits are rejected, so "1a-2" leaves "12".
    QCOMPARE(interval->text(), QStringLiteral("12"));
}

void TestMainWindow::tabOrder()
{
    const QStringList expected = {"userIdEdit", "passwordEdit", "intervalEdit", "minimizeToTrayCheckBox",
                                  "startWithWindowsCheckBox", "savePasswordCheckBox", "autoLoginCheckBox",
                                  "stopButton", "donateButton", "startButton"};
    QStringList chain;
    QWidget* widget = child<QLineEdit>("userIdEdit");
    // Follows nextInFocusChain round from the user id box, keeping widgets that take Tab focus;
    // the 30-entry cap ends the loop if the chain never comes back to its start.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != child<QLineEdit>("userIdEdit") && chain.size() < 30);
    // Drops unnamed widgets and Qt's internal ones (names starting "qt_"), leaving only the form's
    // named controls.
    chain.removeIf([](const QString& name) { return name.isEmpty() || name.startsWith("qt_"); });
    QCOMPARE(chain, expected);
}

void TestMainWindow::endPaths_data()
{
    // Each row names one way of ending the window; every path must end it the same way.
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close button") << "close";
    QTest::newRow("close while hidden in the tray") << "hidden close";
    QTest::newRow("SIGTERM") << "sigterm";
    QTest::newRow("SIGHUP") << "sighup";
}

void TestMainWindow::endPaths()
{
    QFETCH(QString, how);
    SignalBridge bridge;
    // The bridge's termination request reaches OnClose through the event loop, as a raised signal
    // would in the running program.
    connect(&bridge, &SignalBridge::terminationRequested, m_window.get(), &CCheckerDlg::OnClose);
    QSignalSpy ended(m_window.get(), &CCheckerDlg::windowEnded);
    m_window->OnBnClickedStart();
    // A tick is scheduled first, so the check after the end shows that ending stopped the timer.
    QVERIFY(m_window->watch().nextTickInMs() != 0);

    if (how == "esc") {
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    } else if (how == "close") {
        m_window->close();
    } else if (how == "hidden close") {
        m_window->hide();
        m_window->OnClose();
    } else {
        ::raise(how == "sigterm" ? SIGTERM : SIGHUP);
        // A raised signal is delivered asynchronously, hence the wait of up to 5 s; the other
        // paths must emit windowEnded before they return.
        QVERIFY(ended.wait(5000));
    }
    QCOMPARE(ended.count(), 1);
    // Each of these paths ends with Rejected.
    QCOMPARE(ended.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(m_window->isHidden());
    // 0 means no tick is scheduled.
    QCOMPARE(m_window->watch().nextTickInMs(), 0);

    // A second request after the end changes nothing.
    m_window->OnClose();
    QCOMPARE(ended.count(), 1);
}

void TestMainWindow::enterInUserIdStarts()
{
    // Return presses the default Start button, even with empty credentials.
    QTest::keyClick(child<QLineEdit>("userIdEdit"), Qt::Key_Return);
    QVERIFY(m_window->watch().isRunning());
}

void TestMainWindow::startAndStop()
{
    child<QLineEdit>("intervalEdit")->setText("10");
    // Called directly to take the typed value over, as leaving the box would.
    m_window->OnEnKillfocusInterval();
    // Spying before the start counts a load begun within OnMenuStart itself.
    QSignalSpy loading(&m_parts->browser().control(), &QWebEngineView::loadStarted);
    m_window->OnMenuStart();
    QVERIFY(m_window->watch().isRunning());
    QVERIFY(m_window->watch().nextTickInMs() != 0);
    // 10 minutes × 60000 = 600000 ms.
    QCOMPARE(m_window->watch().nextTickInMs(), 600000);
    QVERIFY(!child<QPushButton>("startButton")->isEnabled());
    QVERIFY(child<QPushButton>("stopButton")->isEnabled());
    QVERIFY(!child<QLineEdit>("userIdEdit")->isEnabled());
    QVERIFY(!child<QLineEdit>("passwordEdit")->isEnabled());
    // The interval box stays editable while the watch runs.
    QVERIFY(child<QLineEdit>("intervalEdit")->isEnabled());
    // The load may have started inside OnMenuStart or begin on a later turn of the event loop.
    QVERIFY(loading.count() > 0 || loading.wait(5000));  // navigated at once

            m_window->OnMenuStop();
    QVERIFY(!m_window->watch().isRunning());
    QCOMPARE(m_window->watch().nextTickInMs(), 0);
    QVERIFY(child<QPushButton>("startButton")->isEnabled());
    QVERIFY(!child<QPushButton>("stopButton")->isEnabled());
    QVERIFY(child<QLineEdit>("userIdEdit")->isEnabled());
    QVERIFY(child<QLineEdit>("passwordEdit")->isEnabled());
    // Stopping puts the session back at the entry page, as on a first check.
    QCOMPARE(m_window->watch().sessionState(), StateEntry);
    QVERIFY(m_window->watch().isFirstCheck());
}

void TestMainWindow::intervalBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("milliseconds");
    // Empty falls back to 4 minutes; 0 is raised to 1 minute (60000 ms).
    QTest::newRow("empty gives the default") << "" << "4" << 240000;
    QTest::newRow("ten") << "10" << "10" << 600000;
    QTest::newRow("zero to one minute") << "0" << "1" << 60000;
    // 99999 is cut to 35791: 35791 × 60000 = 2147460000 fits in an int (max 2147483647), while
    // 35792 × 60000 = 2147520000 would not.
    QTest::newRow("too large to the bound") << "99999" << "35791" << 35791 * 60000;
}

void TestMainWindow::intervalBox()
{
    QFETCH(QString, typed);
    QLineEdit* interval = child<QLineEdit>("intervalEdit");
    interval->setText(typed);
    // Leaving the box takes the value over.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent synchronously, so the window has handled the focus loss before the checks below.
    QCoreApplication::sendEvent(interval, &focusOut);
    // QTEST compares against the named column of the current data row.
    QTEST(interval->text(), "shown");
    QTEST(m_window->IntervalMs(), "milliseconds");
}

// The box's right-click menu takes the focus for a moment: the selection
// stays, so a paste from that menu replaces it. Leaving the box for good
// with a value that needs no change does not rewrite it either.
void TestMainWindow::intervalBoxUnderItsOwnMenu()
{
    QLineEdit* interval = child<QLineEdit>("intervalEdit");
    interval->setText("10");
    interval->selectAll();
    // QLineEdit keeps its selection on a focus-out for a popup, which is why the paste below
    // replaces it.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(interval, &toMenu);
    QCOMPARE(interval->selectedText(), QStringLiteral("10"));
    interval->insert("15");  // what the menu's Paste does
    QCOMPARE(interval->text(), QStringLiteral("15"));

    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(interval, &away);
    QVERIFY(interval->isUndoAvailable());  // a rewrite would have cleared it
    // 15 × 60000 = 900000 ms.
    QCOMPARE(m_window->IntervalMs(), 15 * 60000);
}

void TestMainWindow::intervalChangeKeepsRunningPeriod()
{
    m_window->OnBnClickedStart();
    child<QLineEdit>("intervalEdit")->setText("10");
    m_window->OnEnKillfocusInterval();
    QCOMPARE(m_window->IntervalMs(), 600000);
    // The new value is stored at once, but the running timer keeps its 240000 ms period until the
    // watch is started again.
    QCOMPARE(m_window->watch().nextTickInMs(), 240000);
    m_window->OnBnClickedStop();
    m_window->OnBnClickedStart();
    QCOMPARE(m_window->watch().nextTickInMs(), 600000);
}

// The watch's tick, through the real engine: with no check under way it
// begins one at the entry page.
void TestMainWindow::timerTickStartsACheck()
{
    m_window->OnBnClickedStart();
    // Waits for the check begun by the start to finish, so the tick below is the one that begins a
    // check.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->watch().isCheckUnderWay(), 10000);
    QSignalSpy loading(&m_parts->browser().control(), &QWebEngineView::loadStarted);
    m_window->watch().tick();
    QVERIFY(m_window->watch().isCheckUnderWay());
    QCOMPARE(m_window->watch().sessionState(), StateEntry);
    QVERIFY(loading.count() > 0 || loading.wait(5000));
}

void TestMainWindow::bringToFrontFromHidden()
{
    // Minimised and then hidden, as when sent to the tray; BringToFront must show the window and
    // restore it.
    m_window->showMinimized();
    m_window->hide();
    m_window->BringToFront();
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMinimized());
}

// The network back or the machine awake (the watch's CheckNow): a running
// watch checks at once, a stopped one stays stopped.
void TestMainWindow::checkNowOnlyWhileRunning()
{
    QSignalSpy loading(&m_parts->browser().control(), &QWebEngineView::loadStarted);
    m_window->watch().checkNow();
    // Stopped: no load starts within half a second.
    QVERIFY(!loading.wait(500));
    QVERIFY(!m_window->watch().isCheckUnderWay());

    // Nobody answers at the window's address: the first check ends
    // unreachable, and the next would wait for the retry.
    m_window->OnBnClickedStart();
    // Up to 10 s for the first check to fail.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->status().kind, WatchStatus::Unreachable, 10000);
    QVERIFY(!m_window->watch().isCheckUnderWay());
    // Cleared so that only loads begun by checkNow count.
    loading.clear();
    m_window->watch().checkNow();
    // checkNow begins a check at once, without waiting for the retry.
    QVERIFY(m_window->watch().isCheckUnderWay());
    QVERIFY(loading.count() > 0 || loading.wait(5000));
}

// The status line of the window and the tray's tip say the same.
void TestMainWindow::statusFollowsTheCycle()
{
    QLabel* line = child<QLabel>("statusLabel");
    QCOMPARE(line->text(), QStringLiteral("Stopped"));
    QSignalSpy changed(&m_window->watch(), &Watch::statusChanged);
    m_window->OnBnClickedStart();
    // Starting reports Checking synchronously, and the tray's look shows the watch running.
    QCOMPARE(m_window->status().kind, WatchStatus::Checking);
    QVERIFY(m_window->tray().look().running);
    QCOMPARE(line->text(), QStringLiteral("Checking\u2026"));
    m_window->OnBnClickedStop();
    QCOMPARE(line->text(), QStringLiteral("Stopped"));
    // Two changes: Stopped to Checking, then back to Stopped.
    QCOMPARE(changed.count(), 2);
    // The tip is the program's name and the status, separated by a newline.
    QCOMPARE(m_window->findChild<QSystemTrayIcon*>("trayIcon")->toolTip(), QStringLiteral("Larkspur Mail Checker\nStopped"));
}

// Generates main with a QApplication, which the widgets and web views need.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
