#include "CNewMailsDlg.h"

#include "browser/CExplorer1.h"
#include "desktop/ProgramIcon.h"
#include "desktop/X11WindowState.h"
#include "ui_CNewMailsDlg.h"
#include "windows/CMailDlg.h"
#include "windows/DialogUnits.h"
#include "windows/PageMenu.h"
#include "windows/PageZoom.h"
#include "windows/PopupCaption.h"
#include "windows/WhiteBackground.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWindow>

namespace {

// The line around the window that a window manager's frame would draw.
constexpr int kBorderPixels = 1;

}  // namespace

CNewMailsDlg::CNewMailsDlg(QWebEngineProfile* profile)
    : QDialog(nullptr)
    , ui(std::make_unique<Ui::CNewMailsDlg>())
{
    ui->setupUi(this);
    LayOutInDialogUnits(*this);
    // In front of every ordinary window, placed where it asks, no taskbar
    // entry, and it rises without taking the keyboard from the window being
    // typed into: a window the window manager leaves alone.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(ProgramIcon());
    UseWhiteBackground(*this);
    m_caption = new PopupCaption(this);
    connect(m_caption, &PopupCaption::closeClicked, this, &CNewMailsDlg::closeRequested);

    m_browser = ui->browser;
    m_browser->UseProfile(profile);
    ZoomWithDesktopFont(*m_browser);
    // The page is ours and has no scripts; its links open as new windows.
    m_browser->get_Application()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    m_browser->SetNewWindowHandler([this] { return OnNewWindow2Browser(); });
    // A list of mails has nowhere to go back, forward or reload to.
    m_browser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_browser, &QWidget::customContextMenuRequested, this, &CNewMailsDlg::ShowPageMenu);
    // A renderer that ends while the popup is up (crashed, killed, out of
    // memory) leaves it white: the page, a file of ours, is loaded again in
    // a new one. Once per showing: a page whose renderer ends again slides
    // away instead of flickering. Hidden, the next page makes a new one.
    connect(
        m_browser, &CExplorer1::RendererEnded, this,
        [this] {
        if (!isVisible())
            return;
        if (m_pageReloads++ == 0)
            m_browser->reload();
        else
            emit closeRequested();
        },
        Qt::QueuedConnection);

    // The viewer is a window of its own (its own taskbar entry), kept with
    // the popup for the whole run.
    m_viewer = std::make_unique<CMailDlg>(profile);
    // A window opened from the local page would otherwise be refused the
    // network (net::ERR_NETWORK_ACCESS_DENIED). It only ever receives the
    // service's own links, which are http(s) on the service's host.
    m_viewer->browser()->get_Application()->settings()->setAttribute(
        QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
}

CNewMailsDlg::~CNewMailsDlg() = default;

QRect CNewMailsDlg::windowRect() const
{
    return frameGeometry();
}

void CNewMailsDlg::ShowPageMenu(const QPoint& position)
{
    delete m_pageMenu;
    m_pageMenu = PopUpPageMenu(this, *m_browser, position, [this](const QUrl& link) { emit markReadRequested(link); });
}

void CNewMailsDlg::MoveWindow(const QRect& outer)
{
    // No decorations but its own: the window is its outer rectangle. Its
    // size is the slide's alone.
    const QRect rect(outer.topLeft(), QSize(std::max(0, outer.width()), std::max(0, outer.height())));
    setFixedSize(rect.size());
    setGeometry(rect);
}

void CNewMailsDlg::KeepPageAtFullHeight(int fullOuterHeight)
{
    m_pageHeight = std::max(0, fullOuterHeight - m_caption->heightForFont() - 2 * kBorderPixels);
    PlaceBrowser();
}

void CNewMailsDlg::Withdraw()
{
    hide();
    m_browser->Release();
}

void CNewMailsDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceBrowser();
}

void CNewMailsDlg::PlaceBrowser()
{
    // The caption on top; the browser covers the rest inside the border at
    // every height, 0 included. It is never shorter than the page's full
    // height, so a slide does not lay the page out again at each step: the
    // window clips it.
    const int inner = std::max(0, width() - 2 * kBorderPixels);
    m_caption->setGeometry(kBorderPixels, kBorderPixels, inner, m_caption->heightForFont());
    const int top = kBorderPixels + m_caption->heightForFont();
    m_browser->setGeometry(kBorderPixels, top, inner, std::max(height() - top - kBorderPixels, m_pageHeight));
}

void CNewMailsDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The edge a window manager's frame would draw.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CNewMailsDlg::showEvent(QShowEvent* event)
{
    m_pageReloads = 0;
    // Typed before the map, which follows this event.
    MarkAsNotificationWindow(windowHandle());
    QDialog::showEvent(event);
}

void CNewMailsDlg::closeEvent(QCloseEvent* event)
{
    // Not closed: the owner slides it down.
    event->ignore();
    emit closeRequested();
}

void CNewMailsDlg::reject()
{
    emit closeRequested();
}

QWebEnginePage* CNewMailsDlg::OnNewWindow2Browser()
{
    emit mailOpened();
    m_viewer->ShowMaximizedInFront();
    return m_viewer->browser()->get_Application();
}
