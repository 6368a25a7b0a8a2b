#include "CNewMailsDlg.h"

#include "desktop/ProgramIcon.h"
#include "desktop/X11WindowState.h"
#include "browser/CExplorer1.h"
#include "ui_CNewMailsDlg.h"
#include "windows/CMailDlg.h"
#include "windows/PopupMessages.h"
#include "windows/WhiteBackground.h"
#include "windows/DialogUnits.h"
#include "windows/PageZoom.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWindow>

CNewMailsDlg::CNewMailsDlg(QWebEngineProfile* profile, QWidget* owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::CNewMailsDlg>())
{
    ui->setupUi(this);
    LayOutInDialogUnits(*this);
    // Caption and close box only, in front of every ordinary window, and no
    // taskbar entry of its own. It rises without taking the keyboard from
    // the window being typed into, as an inactive program's window does.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                   | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(ProgramIcon());
    UseWhiteBackground(*this);

    m_browser = ui->browser;
    m_browser->UseProfile(profile);
    ZoomWithScreenDpi(*m_browser);
    // The page is ours and has no scripts; its links open as new windows.
    m_browser->get_Application()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    m_browser->SetNewWindowHandler([this] { return OnNewWindow2Browser(); });
    // A list of mails has nowhere to go back, forward or reload to.
    m_browser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_browser, &QWidget::customContextMenuRequested, this, &CNewMailsDlg::ShowPageMenu);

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
    const QWebEngineContextMenuRequest* request = m_browser->lastContextMenuRequest();
    if (!request)
        return;
    delete m_pageMenu;
    m_pageMenu = nullptr;
    QList<QAction*> actions;
    if (request->linkUrl().isValid())
        actions << m_browser->pageAction(QWebEnginePage::CopyLinkToClipboard);
    if (!request->selectedText().isEmpty())
        actions << m_browser->pageAction(QWebEnginePage::Copy);
    if (actions.isEmpty())
        return;
    m_pageMenu = new QMenu(this);
    m_pageMenu->setObjectName(QStringLiteral("pageMenu"));
    m_pageMenu->addActions(actions);
    m_pageMenu->popup(m_browser->mapToGlobal(position));
}

void CNewMailsDlg::MoveWindow(const QRect& outer)
{
    // The decorations the window manager adds, when it adds any.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int left = client.left() - frame.left();
    const int top = client.top() - frame.top();
    const int right = frame.right() - client.right();
    const int bottom = frame.bottom() - client.bottom();
    const int width = std::max(0, outer.width() - left - right);
    const int height = std::max(0, outer.height() - top - bottom);
    // Never resized by the user: its size is the slide's alone.
    setFixedSize(width, height);
    setGeometry(outer.x() + left, outer.y() + top, width, height);
}

void CNewMailsDlg::KeepPageAtFullHeight(int fullOuterHeight)
{
    // The window manager's decorations, as it last told them.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    m_pageHeight = std::max(0, fullOuterHeight - frame.top() - frame.bottom());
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
    // The browser covers the client area at every height, 0 included; it
    // is never shorter than the page's full height, so a slide does not lay
    // the page out again at each step.
    m_browser->setGeometry(0, 0, width(), std::max(height(), m_pageHeight));
}

void CNewMailsDlg::showEvent(QShowEvent* event)
{
    AskNoTaskbarEntry(windowHandle());
    AskTitleAndCloseBoxOnly(windowHandle());
    QDialog::showEvent(event);
    // Once more when mapped: the first show makes the window anew for the
    // page's drawing, without the state set before.
    m_askWhenExposed = true;
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

bool CNewMailsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && m_askWhenExposed && watched == windowHandle() && windowHandle()->isExposed()) {
        m_askWhenExposed = false;
        // Asked at once, openbox had not taken the window in yet and let
        // the request pass; a tenth of a second later it is heard.
        QTimer::singleShot(100, this, [this] {
            if (isVisible())
                AskNoTaskbarEntry(windowHandle());
        });
    }
    return QDialog::eventFilter(watched, event);
}

void CNewMailsDlg::closeEvent(QCloseEvent* event)
{
    // Not closed: the owner slides it down.
    event->ignore();
    SendToOwner(WM_POPUP_CLOSED);
}

void CNewMailsDlg::reject()
{
    SendToOwner(WM_POPUP_CLOSED);
}

QWebEnginePage* CNewMailsDlg::OnNewWindow2Browser()
{
    SendToOwner(WM_POPUP_MAIL_OPENED);
    m_viewer->ShowMaximizedInFront();
    return m_viewer->browser()->get_Application();
}

void CNewMailsDlg::SendToOwner(QEvent::Type message)
{
    if (QWidget* owner = parentWidget()) {
        QEvent event(message);
        QCoreApplication::sendEvent(owner, &event);
    }
}
