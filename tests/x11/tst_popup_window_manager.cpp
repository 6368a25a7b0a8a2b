#include "app/CCheckerDlg.h"
#include "support/IsolatedWindowConfig.h"
#include "windows/CAboutDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/PopupSlide.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(Connection(), 0, uint16_t(strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(Connection(), cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit items of a window property, as the window manager reads them.
QList<uint32_t> Property(QWidget* window, const char* name)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(Connection(), 0, xcb_window_t(window->winId()), Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(Connection(), cookie, nullptr), &std::free);
    QList<uint32_t> items;
    if (!reply || reply->format != 32)
        return items;
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        items << data[i];
    return items;
}

// The window the window manager has made active, by the root window's word.
uint32_t ActiveWindow()
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(Connection(), 0, root, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(Connection(), cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// Motif hints: functions and decorations flagged; move and close; border,
// title and window menu. No minimise, maximise or resize.
const QList<uint32_t> kTitleAndCloseBoxOnly{0x3, 0x24, 0x1a, 0, 0};

} // namespace

// The popup and the About box as a real window manager (openbox on Xvfb)
// sees them: run under tests/with-window-manager.sh.
class TestPopupWindowManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void popupLeavesTheKeyboardAndTheTaskbar_data();
    void popupLeavesTheKeyboardAndTheTaskbar();
    void aboutBoxHasItsCloseBoxOnly();
};

void TestPopupWindowManager::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !Connection())
        QSKIP("needs an X server with a window manager: run under tests/with-window-manager.sh");
    QStandardPaths::setTestModeEnabled(true);
}

void TestPopupWindowManager::popupLeavesTheKeyboardAndTheTaskbar_data()
{
    QTest::addColumn<QString>("mainWindow");
    QTest::newRow("shown") << "shown";
    QTest::newRow("minimised") << "minimised";
    QTest::newRow("in the tray") << "hidden";
}

// The popup rises in front without taking the keyboard from the window
// being typed into, has no taskbar or pager entry, a title bar with its
// close box only, and a size the user cannot change.
void TestPopupWindowManager::popupLeavesTheKeyboardAndTheTaskbar()
{
    QFETCH(QString, mainWindow);
    QTemporaryDir dir;
    QWebEngineProfile profile;
    const auto parts = IsolatedWatch(&profile);
    CheckerDlgConfig config = IsolatedWindowConfig(dir.path(), &profile, *parts);
    config.pageFolder = dir.path();
    CCheckerDlg window(config);
    window.OnInitDialog();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (mainWindow == "minimised")
        window.showMinimized();
    else if (mainWindow == "hidden")
        window.hide();

    // Another program's window, being typed into.
    QProcess typedInto;
    typedInto.start("xmessage", {"-geometry", "300x100+50+50", "typed into"});
    QVERIFY(typedInto.waitForStarted());
    uint32_t active = 0;
    QVERIFY(QTest::qWaitFor([&] {
        active = ActiveWindow();
        return active != 0 && active != uint32_t(window.winId());
    }, 5000));

    CNewMailsDlg* popup = window.inspect().popup;
    QSignalSpy slid(window.inspect().popupSlide, &PopupSlide::finished);
    NewMailList mails;
    mails.appendMail("Ada", "Hi", "http://127.0.0.1:9/msg/1");
    window.PresentNewMails(mails);
    QVERIFY(slid.wait(5000));
    // The window manager has its say once it has managed the window, which
    // on a loaded machine (the suite runs two tests at a time) takes a while:
    // waited for, not assumed after a fixed time.
    QList<uint32_t> states;
    if (!QTest::qWaitFor([&] {
            states = Property(popup, "_NET_WM_STATE");
            return states.contains(Atom("_NET_WM_STATE_SKIP_TASKBAR")) && states.contains(Atom("_NET_WM_STATE_ABOVE"));
        }, 5000))
        qWarning("the window manager has not set the popup's states in 5 s");
    QTest::qWait(300);  // and a focus change it might make has come
    QVERIFY(popup->isVisible());
    QCOMPARE(ActiveWindow(), active);
    QVERIFY(!popup->isActiveWindow());
    QVERIFY(states.contains(Atom("_NET_WM_STATE_SKIP_TASKBAR")));
    QVERIFY(states.contains(Atom("_NET_WM_STATE_SKIP_PAGER")));
    QVERIFY(states.contains(Atom("_NET_WM_STATE_ABOVE")));
    QCOMPARE(Property(popup, "_MOTIF_WM_HINTS"), kTitleAndCloseBoxOnly);
    // WM_NORMAL_HINTS: flags, x, y, width, height, then the minimum and maximum sizes.
    const QList<uint32_t> sizes = Property(popup, "WM_NORMAL_HINTS");
    QVERIFY(sizes.size() >= 9);
    QCOMPARE(sizes[5], sizes[7]);
    QCOMPARE(sizes[6], sizes[8]);
    QVERIFY(sizes[6] > 100);  // up: the full height
    typedInto.kill();
    typedInto.waitForFinished();
}

void TestPopupWindowManager::aboutBoxHasItsCloseBoxOnly()
{
    CAboutDlg about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(Property(&about, "_MOTIF_WM_HINTS"), kTitleAndCloseBoxOnly);
    const QList<uint32_t> sizes = Property(&about, "WM_NORMAL_HINTS");
    QVERIFY(sizes.size() >= 9);
    QCOMPARE(sizes[5], sizes[7]);
    QCOMPARE(sizes[6], sizes[8]);
}

QTEST_MAIN(TestPopupWindowManager)
#include "tst_popup_window_manager.moc"
