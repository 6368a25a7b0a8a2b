// How the main window tells the user: the new-mail popup presented at the
// end of a scan and slid away again, the popup's messages, and the viewer
// that the Donate button uses.
#include "CCheckerDlg.h"

#include "desktop/RuntimeDir.h"
#include "session/CExplorer1.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPage.h"
#include "windows/PopupGeometry.h"
#include "windows/PopupMessages.h"
#include "windows/PopupSlide.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int kPopupShownMs = 10000;
constexpr int kPopupAfterMailOpenedMs = 20000;

} // namespace

void CCheckerDlg::PresentNewMails(const NewMailList& mails)
{
    if (!mails.isEmpty() && ShowNewMailsPopup(mails))
        m_popupTimer.start(kPopupShownMs);
}

QRect CCheckerDlg::WorkArea() const
{
    if (m_config.workArea)
        return m_config.workArea();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CCheckerDlg::CreatePopup()
{
    m_popup = new CNewMailsDlg(m_profile, this);
    m_slide = new PopupSlide(*m_popup, this);
    m_popup->MoveWindow(PopupRestingRect(WorkArea()));
    m_popup->hide();
}

bool CCheckerDlg::ShowNewMailsPopup(const NewMailList& mails)
{
    const std::optional<QString> folder = m_config.pageFolder.isEmpty() ? PrivateRuntimeDir()
                                                                        : std::optional(m_config.pageFolder);
    // Without a private folder of the user's the page is written nowhere.
    const std::optional<QString> page = folder ? WriteNewMailsPage(*folder, mails) : std::nullopt;
    if (!page)
        return false;
    m_popup->browser()->Navigate(QUrl::fromLocalFile(*page).toString());
    m_slide->SlideIn(WorkArea());
    return true;
}

void CCheckerDlg::SlideOutNewMailsPopup()
{
    m_slide->SlideOut();
}

bool CCheckerDlg::event(QEvent* event)
{
    if (event->type() == WM_POPUP_CLOSED) {
        m_popupTimer.stop();
        SlideOutNewMailsPopup();
        return true;
    }
    if (event->type() == WM_POPUP_MAIL_OPENED) {
        m_popupTimer.start(kPopupAfterMailOpenedMs);
        // Only a running cycle is put off; a stopped one stays stopped.
        if (m_bRunning)
            m_checkTimer.start(m_nIntervalMs + kPopupAfterMailOpenedMs);
        return true;
    }
    return QDialog::event(event);
}

void CCheckerDlg::OnBnClickedDonate()
{
    m_viewer->browser()->Navigate(QUrl::fromLocalFile(m_strExeDir + QStringLiteral("donate.htm")).toString());
    m_viewer->showMaximized();
}
