#include "CMailDlg.h"

#include "browser/CExplorer1.h"
#include "controls/Announcement.h"
#include "desktop/ProgramIcon.h"
#include "desktop/X11WindowState.h"
#include "ui_CMailDlg.h"
#include "windows/DialogUnits.h"
#include "windows/PageMenu.h"
#include "windows/PageZoom.h"

#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWindow>

#include <memory>

namespace {

// How often, and how many times, the first show looks whether the window
// manager has mapped the window maximised.
constexpr int kMapLookMs = 50;
constexpr int kMapLooks = 40;

EdgeRect ClientEdges(const QWidget* window)
{
    const QRect r = window->rect();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

CMailDlg::CMailDlg(QWebEngineProfile* profile, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CMailDlg>())
{
    ui->setupUi(this);
    LayOutInDialogUnits(*this);
    // A window of its own with every caption button; it has a taskbar entry
    // while shown.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    // Around its page, the colour pages are read on: white on a desktop's
    // usual colours, the desktop's own under a dark or high-contrast
    // style (the list of new mails is drawn in it too).
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    m_browser = ui->browser;
    m_browser->UseProfile(profile);
    ZoomWithDesktopFont(*m_browser);
    m_zoomStep = kZoomStepsHome;
    m_mapAnchors[m_browser] = ANCHOR_LEFT | ANCHOR_TOP | ANCHOR_RIGHT | ANCHOR_BOTTOM;
    m_rcPrevClient = ClientEdges(this);
    // Where the viewer shows the list of new mails (the popup cannot), a
    // mail chosen from it opens here, in the same window. A mail's own
    // links to new windows still open nowhere.
    connect(m_browser->page(), &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        if (m_browser->page()->url().isLocalFile())
            m_browser->Navigate(request.requestedUrl().toString());
    });
    // A mail opened from the list (Enter on its link) is told by its
    // title as it arrives: the reader's focus was on the link, gone now,
    // and it would say nothing of the page.
    auto* pageNews = new Announcement(this);
    connect(m_browser, &QWebEngineView::loadFinished, this, [this, pageNews](bool ok) {
        const QUrl url = m_browser->url();
        const QString title = m_browser->title();
        if (ok && isVisible() && !url.isLocalFile() && !title.isEmpty() && title != url.toString())
            pageNews->Announce(title);
    });
    // The program's own menu on the page, in the user's language.
    m_browser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_browser, &QWidget::customContextMenuRequested, this, &CMailDlg::ShowPageMenu);

    // Esc closes the window also where the page has the keyboard: the page
    // takes the key for itself otherwise (a shortcut is asked first).
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QDialog::reject);
    const std::pair<QKeySequence, int> zooms[] = {{QKeySequence::ZoomIn, 1},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                                                  {QKeySequence::ZoomOut, -1},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_0), 0}};
    for (const auto& [keys, direction] : zooms) {
        auto* zoom = new QShortcut(keys, this);
        connect(zoom, &QShortcut::activated, this, [this, direction = direction] { Zoom(direction); });
    }
}

void CMailDlg::Zoom(int direction)
{
    m_zoomStep = direction == 0 ? kZoomStepsHome : NextZoomStep(m_zoomStep, direction);
    // Within what the engine takes.
    m_browser->setZoomFactor(std::clamp(PageZoomFactor(*m_browser) * kZoomSteps[size_t(m_zoomStep)], 0.25, 5.0));
}

void CMailDlg::ShowPageMenu(const QPoint& position)
{
    delete m_pageMenu;
    m_pageMenu = PopUpPageMenu(this, *m_browser, position, [this](const QUrl& link) { emit markReadRequested(link); });
}

CMailDlg::~CMailDlg() = default;

void CMailDlg::ShowMaximizedInFront()
{
    const bool firstShow = !windowHandle();
    showMaximized();
    raise();
    activateWindow();
    if (firstShow)
        AskMaximizedAgainIfMappedWithout();
}

void CMailDlg::AskMaximizedAgainIfMappedWithout()
{
    // openbox maps a window's first show without the maximised state set on
    // it before the map, and Qt takes that state; the request of a mapped
    // window is heard. Looked at until the window manager has taken
    // the window in, and asked again only where it is not maximised then.
    auto* watch = new QTimer(this);
    watch->setInterval(kMapLookMs);
    auto looksLeft = std::make_shared<int>(kMapLooks);
    connect(watch, &QTimer::timeout, this, [this, watch, looksLeft] {
        const bool mapped = X11WindowOnScreen(windowHandle()).isValid();
        const std::optional<bool> maximized = X11WindowMaximized(windowHandle());
        if (!isVisible() || !maximized || (mapped && *maximized) || --*looksLeft <= 0) {
            watch->deleteLater();
            return;
        }
        if (!mapped)
            return;
        watch->deleteLater();
        // Qt has taken the window manager's word by now: asked anew.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        showMaximized();
    });
    watch->start();
}

void CMailDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    OnSize();
}

void CMailDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A size taken while hidden is measured now, against the last pass.
    OnSize();
}

void CMailDlg::done(int result)
{
    QDialog::done(result);
    m_browser->Release();
}

void CMailDlg::OnSize()
{
    if (!isVisible())
        return;
    const EdgeRect client = ClientEdges(this);
    // A minimised window (or one shrunk to nothing) is not measured, so a
    // restore is measured against the size before.
    if (client.right - client.left < 2 || client.bottom - client.top < 2)
        return;
    const int dx = client.right - m_rcPrevClient.right;
    const int dy = client.bottom - m_rcPrevClient.bottom;
    for (const auto& [control, anchors] : m_mapAnchors) {
        if (!control)
            continue;
        const QRect g = control->geometry();
        const EdgeRect moved = AnchoredRect({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, anchors,
                                            dx, dy);
        control->setGeometry(moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top);
    }
    m_rcPrevClient = client;
}
