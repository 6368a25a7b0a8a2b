// How the main window tells the user: the new-mail popup presented at the
// end of a scan and slid away again, the desktop notification, the popup's
// messages, and the viewer that the Donate button uses.
#include "CCheckerDlg.h"

#include "desktop/DesktopNotifier.h"
#include "desktop/RuntimeDir.h"
#include "session/CExplorer1.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/MailText.h"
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

void CCheckerDlg::PresentNewMails(const NewMailList& unread)
{
    const NewMailList mails = m_options.onlyNew ? m_presented.NotPresentedBefore(unread) : unread;
    if (mails.isEmpty())
        return;
    m_lastPresented = mails;
    const bool popup = PopupCanPlace();
    if (popup && ShowNewMailsPopup(mails))
        m_popupTimer.start(kPopupShownMs);
    if (!popup || m_options.desktop)
        NotifyDesktop(mails);
}

bool CCheckerDlg::PopupCanPlace() const
{
    if (m_config.popupCanPlace)
        return m_config.popupCanPlace();
    // A Wayland window cannot put itself at the screen's corner.
    return QGuiApplication::platformName() != QLatin1String("wayland");
}

void CCheckerDlg::NotifyDesktop(const NewMailList& mails)
{
    m_notifier->Notify(NewMailsNotificationSummary(mails), NewMailsNotificationLines(mails));
}

void CCheckerDlg::OnNotificationOpen()
{
    if (m_lastPresented.isEmpty())
        return;
    if (PopupCanPlace()) {
        if (ShowNewMailsPopup(m_lastPresented))
            m_popupTimer.start(kPopupShownMs);
        return;
    }
    CMailDlg* viewer = m_popup->viewer();
    viewer->browser()->Navigate(m_lastPresented.link(0));
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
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
