// How the main window tells the user: the new-mail popup presented at the
// end of a scan and slid away again, the desktop notification, the popup's
// messages, and the viewer that the Donate button uses.
#include "CCheckerDlg.h"

#include "desktop/DesktopNotifier.h"
#include "browser/CExplorer1.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "presentation/MailText.h"
#include "presentation/NewMailsPage.h"
#include "presentation/PopupGeometry.h"
#include "windows/PopupSlide.h"

#include <QUrl>

namespace {

constexpr int kPopupShownMs = 10000;
constexpr int kPopupAfterMailOpenedMs = 20000;

} // namespace

void CCheckerDlg::PresentNewMails(const NewMailList& unread)
{
    // Paused: nothing rises and nothing is sent, nothing counts as told;
    // the end of the pause presents what is unread then.
    if (m_config.pause->isHolding()) {
        if (!unread.isEmpty()) {
            m_heldMails = unread;
            m_config.pause->Hold();
        }
        return;
    }
    const NewMailList mails = m_options.onlyNew ? m_watch->NotToldBefore(unread) : unread;
    bool shown = false;
    if (!mails.isEmpty()) {
        m_lastPresented = mails;
        const bool popup = PopupCanPlace();
        const bool popupShown = popup && ShowNewMailsPopup(mails);
        if (popupShown)
            m_popupTimer.start(kPopupShownMs);
        // The notification stands in where the popup cannot go, or its page
        // could not be written.
        const bool notified = (!popupShown || m_options.desktop) && NotifyDesktop(mails);
        shown = popupShown || notified;
    }
    // A list that reached the user in no way (its page could not be
    // written and no notification server runs, say) is told again at the
    // next check.
    m_watch->Told(unread, shown ? mails : NewMailList());
}

bool CCheckerDlg::PopupCanPlace() const
{
    return m_config.popupCanPlace();
}

void CCheckerDlg::OnPopupSlidIn(const QRect& asked)
{
    const QRect reported = m_config.popupFrame(*m_popup);
    if (PopupPlacedAsAsked(asked, reported, reported.isValid())) {
        // In front of a notification that came up meanwhile in its corner.
        m_popup->raise();
        return;
    }
    // The window system put it somewhere else or does not show it: it is
    // not left there, and this time the notification stands in. The next
    // list tries the popup again.
    m_popupTimer.stop();
    m_popup->Withdraw();
    if (!m_options.desktop)
        NotifyDesktop(m_lastPresented);
}

bool CCheckerDlg::NotifyDesktop(const NewMailList& mails)
{
    return m_config.notifier->Notify(NewMailsNotificationSummary(mails), NewMailsNotificationLines(mails));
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
    // The list itself, whose links open each mail in the session.
    const std::optional<QString> page = WriteNewMailsPageFile(m_lastPresented);
    if (!page)
        return;
    CMailDlg* viewer = m_popup->viewer();
    viewer->browser()->Navigate(QUrl::fromLocalFile(*page).toString());
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
}

void CCheckerDlg::ShowNewMailsAgain()
{
    if (m_lastPresented.isEmpty())
        return;
    if (!PopupCanPlace()) {
        NotifyDesktop(m_lastPresented);
        return;
    }
    if (ShowNewMailsPopup(m_lastPresented))
        m_popupTimer.start(kPopupShownMs);
}

QRect CCheckerDlg::WorkArea() const
{
    return m_config.workArea();
}

void CCheckerDlg::CreatePopup()
{
    // A window of its own, not one of the main window's: see CNewMailsDlg.
    m_popup = new CNewMailsDlg(m_profile);
    connect(m_popup, &CNewMailsDlg::closeRequested, this, &CCheckerDlg::OnPopupCloseRequested);
    connect(m_popup, &CNewMailsDlg::mailOpened, this, &CCheckerDlg::OnPopupMailOpened);
    m_slide = new PopupSlide(*m_popup, this);
    connect(m_slide, &PopupSlide::slidIn, this, &CCheckerDlg::OnPopupSlidIn);
    m_popup->MoveWindow(PopupRestingRect(WorkArea()));
    m_popup->hide();
}

std::optional<QString> CCheckerDlg::WriteNewMailsPageFile(const NewMailList& mails) const
{
    // Without a private folder of the user's the page is written nowhere.
    if (m_config.pageFolder.isEmpty())
        return std::nullopt;
    return WriteNewMailsPage(m_config.pageFolder, mails);
}

bool CCheckerDlg::ShowNewMailsPopup(const NewMailList& mails)
{
    const std::optional<QString> page = WriteNewMailsPageFile(mails);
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

void CCheckerDlg::OnPopupCloseRequested()
{
    m_popupTimer.stop();
    SlideOutNewMailsPopup();
}

void CCheckerDlg::OnPopupMailOpened()
{
    m_popupTimer.start(kPopupAfterMailOpenedMs);
    // Only a running cycle is put off; a stopped one stays stopped.
    if (m_watch->IsRunning())
        m_watch->SetPeriod(m_nIntervalMs + kPopupAfterMailOpenedMs);
}

void CCheckerDlg::OnBnClickedDonate()
{
    m_viewer->browser()->Navigate(QUrl::fromLocalFile(m_strExeDir + QStringLiteral("donate.htm")).toString());
    m_viewer->showMaximized();
}
