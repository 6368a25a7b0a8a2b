#include "CNewMailsDlg.h"

#include "desktop/ProgramIcon.h"
#include "session/CExplorer1.h"
#include "ui_CNewMailsDlg.h"
#include "windows/CMailDlg.h"
#include "windows/PopupMessages.h"
#include "windows/WhiteBackground.h"
#include "windows/DialogUnits.h"
#include "windows/PageZoom.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <QWebEngineSettings>

CNewMailsDlg::CNewMailsDlg(QWebEngineProfile* profile, QWidget* owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::CNewMailsDlg>())
{
    ui->setupUi(this);
    LayOutInDialogUnits(*this);
    // Caption and close box only, in front of every ordinary window, and no
    // taskbar entry of its own.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                   | Qt::CustomizeWindowHint);
    setWindowIcon(ProgramIcon());
    UseWhiteBackground(*this);

    m_browser = ui->browser;
    m_browser->UseProfile(profile);
    ZoomWithScreenDpi(*m_browser);
    // The page is ours and has no scripts; its links open as new windows.
    m_browser->get_Application()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    m_browser->SetNewWindowHandler([this] { return OnNewWindow2Browser(); });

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

void CNewMailsDlg::MoveWindow(const QRect& outer)
{
    // The decorations the window manager adds, when it adds any.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int left = client.left() - frame.left();
    const int top = client.top() - frame.top();
    const int right = frame.right() - client.right();
    const int bottom = frame.bottom() - client.bottom();
    setGeometry(outer.x() + left, outer.y() + top, std::max(0, outer.width() - left - right),
                std::max(0, outer.height() - top - bottom));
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
