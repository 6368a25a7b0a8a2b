#include "app/CCheckerDlg.h"
#include "browser/CExplorer1.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPresenter.h"
#include "support/IsolatedWindowConfig.h"
#include "windows/CAboutDlg.h"
#include "windows/PopupSlide.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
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

// The 32-bit items of a window's property, as the window manager reads them.
QList<uint32_t> WindowProperty(xcb_window_t window, const char* name)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(Connection(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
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

QList<uint32_t> Property(QWidget* window, const char* name)
{
    return WindowProperty(xcb_window_t(window->winId()), name);
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

QList<uint32_t> RootProperty(const char* name)
{
    return WindowProperty(Root(), name);
}

// The window the window manager has made active, by the root window's word.
uint32_t ActiveWindow()
{
    const QList<uint32_t> active = RootProperty("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

// The window's WM_CLASS (instance and class), as the window manager reads it.
QByteArray WindowClass(xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(Connection(), 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(Connection(), cookie, nullptr), &std::free);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

bool OverrideRedirect(QWidget* window)
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), xcb_window_t(window->winId())),
                                        nullptr),
        &std::free);
    return attributes && attributes->override_redirect;
}

// Where the X server shows the window's frame (the window manager's frame
// window, or the window itself when it has none), in root coordinates.
QRect FrameOnScreen(QWidget* window)
{
    xcb_window_t id = xcb_window_t(window->winId());
    // Up to the child of the root: the frame the window manager put around it.
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), id), nullptr), &std::free);
        if (!tree || tree->parent == tree->root)
            break;
        id = tree->parent;
    }
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), id), nullptr), &std::free);
    return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
}

// Motif hints: functions and decorations flagged; move and close; border,
// title and window menu. No minimise, maximise or resize.
const QList<uint32_t> kTitleAndCloseBoxOnly{0x3, 0x24, 0x1a, 0, 0};

// The main window shown, as at every start, with its popup writing its
// page into a folder of its own.
struct MainWindowUp {
    QTemporaryDir dir;
    QWebEngineProfile profile;
    std::unique_ptr<WatchParts> parts = IsolatedWatch(&profile);
    std::unique_ptr<CCheckerDlg> window;

    MainWindowUp()
    {
        CheckerDlgConfig config = IsolatedWindowConfig(dir.path(), &profile, *parts);
        config.presentation.pageFolder = dir.path();
        window = std::make_unique<CCheckerDlg>(config);
        window->OnInitDialog();
        window->show();
    }
};

// The mails of a found list, whose links go nowhere that answers.
NewMailList TwoMails()
{
    NewMailList mails;
    mails.appendMail("Ada", "Hi", "http://127.0.0.1:9/msg/1");
    mails.appendMail("Ben", "Yo", "http://127.0.0.1:9/msg/2");
    return mails;
}

} // namespace

// The popup and the About box as a real window manager (openbox on Xvfb)
// sees them: run under tests/with-window-manager.sh.
class TestPopupWindowManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void popupLeavesTheKeyboardAndTheTaskbar_data();
    void popupLeavesTheKeyboardAndTheTaskbar();
    void firstMailOpenedFillsTheWorkArea();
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
// being typed into, stands exactly at the work area's bottom-right corner,
// and has no taskbar or pager entry: a window the window manager leaves
// alone (override-redirect), typed as a notification, so that no window
// manager moves it, hides it with the program's other tool windows or hands
// it the keyboard.
void TestPopupWindowManager::popupLeavesTheKeyboardAndTheTaskbar()
{
    QFETCH(QString, mainWindow);
    MainWindowUp up;
    CCheckerDlg& window = *up.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (mainWindow == "minimised")
        window.showMinimized();
    else if (mainWindow == "hidden")
        window.hide();

    // Another program's window, being typed into.
    QProcess typedInto;
    typedInto.start("xmessage", {"-geometry", "300x100+50+50", "typed into"});
    QVERIFY(typedInto.waitForStarted());
    // Its window active: not merely the main window no longer so (openbox
    // may first hand the focus to another window of ours, then to the new
    // one, and on a loaded machine that takes a while).
    uint32_t active = 0;
    QVERIFY(QTest::qWaitFor([&] {
        active = ActiveWindow();
        return active != 0 && WindowClass(active).toLower().contains("xmessage");
    }, 10000));

    CNewMailsDlg* popup = window.presenter().popupWindow();
    QSignalSpy slid(window.presenter().popupSlide(), &PopupSlide::finished);
    window.presenter().PresentNewMails(TwoMails());
    QVERIFY(slid.wait(5000));
    QTest::qWait(300);  // a focus change the window manager might make has come
    QVERIFY(popup->isVisible());
    QCOMPARE(ActiveWindow(), active);
    QVERIFY(!popup->isActiveWindow());
    QVERIFY(OverrideRedirect(popup));
    QCOMPARE(Property(popup, "_NET_WM_WINDOW_TYPE"), QList<uint32_t>{Atom("_NET_WM_WINDOW_TYPE_NOTIFICATION")});
    QVERIFY(!RootProperty("_NET_CLIENT_LIST").contains(uint32_t(popup->winId())));
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(FrameOnScreen(popup),
             QRect(workArea.right() + 1 - 400, workArea.bottom() + 1 - 160, 400, 160));
    QVERIFY(window.presenter().popupStayMs().has_value());  // stays its time: placed as asked
    typedInto.kill();
    typedInto.waitForFinished();
}

// A mail opened from the popup fills the work area from the first one on,
// and the popup stays up in front of it.
void TestPopupWindowManager::firstMailOpenedFillsTheWorkArea()
{
    MainWindowUp up;
    CCheckerDlg& window = *up.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CNewMailsDlg* popup = window.presenter().popupWindow();
    QSignalSpy slid(window.presenter().popupSlide(), &PopupSlide::finished);
    window.presenter().PresentNewMails(TwoMails());
    QVERIFY(slid.wait(5000));
    // The user clicks the first mail's link, once the page has it.
    QWebEnginePage* page = popup->browser()->get_Application();
    bool clicked = false;
    QVERIFY(QTest::qWaitFor([&] {
        page->runJavaScript(QStringLiteral("(() => { const a = document.querySelector('a');"
                                           " if (a && !window.clicked) { a.click(); window.clicked = true; } return !!a; })()"),
                            [&clicked](const QVariant& found) { clicked = clicked || found.toBool(); });
        QTest::qWait(100);
        return clicked;
    }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return popup->viewer()->isVisible(); }, 5000));
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame;
    const bool filled = QTest::qWaitFor([&] {
        frame = FrameOnScreen(popup->viewer());
        return frame == workArea;
    }, 5000);
    QVERIFY2(filled, qPrintable(QStringLiteral("the viewer stands at %1x%2+%3+%4")
                                    .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())));
    const QList<uint32_t> states = Property(popup->viewer(), "_NET_WM_STATE");
    QVERIFY(states.contains(Atom("_NET_WM_STATE_MAXIMIZED_VERT")));
    QVERIFY(states.contains(Atom("_NET_WM_STATE_MAXIMIZED_HORZ")));
    QVERIFY(popup->isVisible());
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
