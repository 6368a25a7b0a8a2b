#include "NewMailsPresenter.h"

#include "browser/CExplorer1.h"
#include "desktop/DesktopNotifier.h"
#include "desktop/QuietSwitch.h"
#include "presentation/MailText.h"
#include "presentation/NewMailsPage.h"
#include "presentation/PopupGeometry.h"
#include "watch/PresentationPause.h"
#include "windows/CMailDlg.h"
#include "windows/CNewMailsDlg.h"
#include "windows/PopupSlide.h"

#include <QUrl>
#include <QWebEnginePage>

#include <algorithm>

namespace {

constexpr int kPopupShownMs = 10000;
constexpr int kPopupAfterMailOpenedMs = 20000;

// The mails of `list` for which `keep` holds, in order.
template <typename Keep> NewMailList Filtered(const NewMailList& list, Keep keep)
{
    NewMailList kept;
    for (int mail = 0; mail < list.mailCount(); ++mail) {
        if (keep(list.link(mail)))
            kept.appendMail(list.sender(mail), list.subject(mail), list.link(mail));
    }
    return kept;
}

}  // namespace

NewMailsPresenter::NewMailsPresenter(NewMailsPresenterConfig config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    m_popupTimer.setSingleShot(true);
    connect(&m_popupTimer, &QTimer::timeout, this, &NewMailsPresenter::OnTimer);
    connect(m_config.notifier.get(), &DesktopNotifier::openRequested, this, &NewMailsPresenter::OnNotificationOpen);
    connect(m_config.notifier.get(), &DesktopNotifier::markAllReadRequested, this,
            &NewMailsPresenter::markAllReadRequested);
    connect(m_config.pause, &PresentationPause::released, this, &NewMailsPresenter::OnPauseReleased);
    // The desktop's do-not-disturb, from the notification server or from
    // the desktop's own switch, holds as a pause does.
    connect(m_config.notifier.get(), &DesktopNotifier::inhibitedChanged, this, &NewMailsPresenter::FollowDoNotDisturb);
    for (const std::shared_ptr<QuietSwitch>& quiet : m_config.quietSwitches)
        connect(quiet.get(), &QuietSwitch::changed, this, &NewMailsPresenter::FollowDoNotDisturb);
    FollowDoNotDisturb();
}

// The popup and its viewer are made when first asked for, not at the start:
// the first check goes out without waiting for two web views it does not
// need, and a run that finds no mail never makes them.
CNewMailsDlg& NewMailsPresenter::popup()
{
    if (m_popup)
        return *m_popup;
    // A window of its own, not one of the main window's: see CNewMailsDlg.
    m_popup = new CNewMailsDlg(m_config.profile);
    m_slide = new PopupSlide(*m_popup, this);
    connect(m_popup, &CNewMailsDlg::closeRequested, this, &NewMailsPresenter::SlideOutNewMailsPopup);
    connect(m_popup, &CNewMailsDlg::mailOpened, this, &NewMailsPresenter::OnPopupMailOpened);
    connect(m_popup, &CNewMailsDlg::markReadRequested, this, &NewMailsPresenter::OnPopupMarkRead);
    connect(m_popup->viewer(), &CMailDlg::markReadRequested, this, &NewMailsPresenter::OnPopupMarkRead);
    connect(m_slide, &PopupSlide::slidIn, this, &NewMailsPresenter::OnPopupSlidIn);
    connect(m_slide, &PopupSlide::finished, this, &NewMailsPresenter::OnPopupSlideFinished);
    // A mail opened in the viewer is read on the service: "Show new mails"
    // no longer lists it, without waiting for the next check.
    connect(m_popup->viewer()->browser()->page(), &QWebEnginePage::urlChanged, this, [this](const QUrl& shown) {
        m_lastPresented = Filtered(m_lastPresented,
                                   [&shown](const QString& link) { return link.isEmpty() || QUrl(link) != shown; });
    });
    m_popup->MoveWindow(PopupRestingRect(m_config.workArea()));
    m_popup->hide();
    return *m_popup;
}

// The popup's page goes before the profile it uses, which outlives the
// presenter.
NewMailsPresenter::~NewMailsPresenter()
{
    delete m_popup;
}

void NewMailsPresenter::SetOptions(bool desktop, bool onlyNew)
{
    if (onlyNew && !m_onlyNew)
        m_told.Forget();
    m_desktop = desktop;
    m_onlyNew = onlyNew;
}

void NewMailsPresenter::FollowDoNotDisturb()
{
    const auto& switches = m_config.quietSwitches;
    const bool quiet = std::any_of(switches.cbegin(), switches.cend(), [](const auto& s) { return s->isQuiet(); });
    m_config.pause->SetInhibited(m_config.notifier->isInhibited() || quiet);
    // Quiet while the popup stands (a system prompt came up under it, the
    // user said quiet): it leaves, and its list is told again when quiet
    // ends. One already leaving, its time up, is not told again.
    if (m_config.pause->isHolding() && m_popup && m_popup->isVisible() && m_popupTimer.isActive()
        && !m_lastPresented.isEmpty()) {
        m_heldMails = m_lastPresented;
        m_config.pause->Hold();
        m_notifyWhenPopupLeaves = false;
        SlideOutNewMailsPopup();
    }
}

void NewMailsPresenter::PresentNewMails(const NewMailList& unread)
{
    // As things stand now: a prompt may have come up since a switch looked.
    for (const std::shared_ptr<QuietSwitch>& quiet : m_config.quietSwitches)
        quiet->refresh();
    // Paused: nothing rises and nothing is sent, nothing counts as told;
    // the end of the pause presents what is unread then.
    if (m_config.pause->isHolding()) {
        if (!unread.isEmpty()) {
            m_heldMails = unread;
            m_config.pause->Hold();
        }
        return;
    }
    if (unread.isEmpty()) {
        // Nothing is new any more (read elsewhere, or marked read): what
        // still tells of new mail goes.
        m_notifyWhenPopupLeaves = false;
        if (m_popup && m_popup->isVisible())
            SlideOutNewMailsPopup();
        m_config.notifier->Retract();
    }
    const NewMailList mails = m_onlyNew ? m_told.NotPresentedBefore(unread) : unread;
    // A mail read meanwhile is forgotten now, so that it is told again
    // should it come back unread.
    m_told.Presented(unread, {});
    m_lastUnread = unread;
    // What is no longer unread leaves the list "Show new mails" brings back.
    m_lastPresented = Filtered(m_lastPresented,
                               [&unread](const QString& link) { return link.isEmpty() || unread.containsLink(link); });
    if (mails.isEmpty())
        return;
    m_lastPresented = mails;
    const bool popupShown = PopupCanPlace() && ShowNewMailsPopup(mails);
    if (popupShown)
        m_popupTimer.start(kPopupShownMs);
    // The notification stands in where the popup cannot go, or its page
    // could not be written. A popup counts as seen once it stands where it
    // asked (OnPopupSlidIn); a list that reached the user in no way is
    // told again at the next check. Asked as well as the popup, it follows
    // when the popup leaves: a server may show it in the popup's corner
    // (Plasma), under the popup, and let it expire there unseen.
    m_notifyWhenPopupLeaves = popupShown && m_desktop;
    if (!popupShown && NotifyDesktop(mails))
        Seen();
}

void NewMailsPresenter::Seen()
{
    m_told.Presented(m_lastUnread, m_lastPresented);
}

void NewMailsPresenter::OnPopupSlidIn(const QRect& asked)
{
    const QRect reported = m_config.popupFrame(*m_popup);
    if (PopupPlacedAsAsked(asked, reported, reported.isValid())) {
        // In front of a notification that came up meanwhile in its corner.
        m_popup->raise();
        Seen();
        return;
    }
    // The window system put it somewhere else or does not show it: it is
    // not left there, and this time the notification stands in. The next
    // list tries the popup again.
    m_popupTimer.stop();
    m_popup->Withdraw();
    m_notifyWhenPopupLeaves = false;
    if (NotifyDesktop(m_lastPresented))
        Seen();
}

bool NewMailsPresenter::NotifyDesktop(const NewMailList& mails)
{
    return m_config.notifier->Notify(NewMailsNotificationSummary(mails), NewMailsNotificationLines(mails));
}

void NewMailsPresenter::OnNotificationOpen()
{
    if (m_lastPresented.isEmpty())
        return;
    if (PopupCanPlace()) {
        if (ShowNewMailsPopup(m_lastPresented))
            m_popupTimer.start(kPopupShownMs);
        return;
    }
    // The list itself, whose links open each mail in the session.
    ShowNewMailsInViewer(m_lastPresented);
}

void NewMailsPresenter::ShowNewMailsInViewer(const NewMailList& mails)
{
    if (mails.isEmpty())
        return;
    CMailDlg* viewer = popup().viewer();
    // In the viewer's colours: a dark or high-contrast desktop's, not
    // black on white.
    const QPalette& palette = viewer->palette();
    const NewMailsListColors colors{palette.color(QPalette::Base), palette.color(QPalette::Text),
                                    palette.color(QPalette::Link), palette.color(QPalette::LinkVisited)};
    const std::optional<QString> page = WriteNewMailsPageFile(mails, NewMailsPageForm::Viewer, colors);
    if (!page)
        return;
    m_viewerMails = mails;
    viewer->browser()->Navigate(QUrl::fromLocalFile(*page).toString());
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
    // The keyboard on the page, so that Tab reaches its first link.
    viewer->browser()->setFocus(Qt::ActiveWindowFocusReason);
}

void NewMailsPresenter::ShowNewMailsAgain()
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

std::optional<QString> NewMailsPresenter::WriteNewMailsPageFile(const NewMailList& mails, NewMailsPageForm form,
                                                                const NewMailsListColors& colors) const
{
    // Without a private folder of the user's the page is written nowhere.
    if (m_config.pageFolder.isEmpty())
        return std::nullopt;
    return WriteNewMailsPage(m_config.pageFolder, mails, form, colors);
}

bool NewMailsPresenter::ShowNewMailsPopup(const NewMailList& mails)
{
    const std::optional<QString> page = WriteNewMailsPageFile(mails);
    if (!page)
        return false;
    popup().browser()->Navigate(QUrl::fromLocalFile(*page).toString());
    // What a screen reader speaks as the popup shows (it is a
    // notification to the reader): the count, then sender and subject of
    // the first few.
    m_popup->setAccessibleName(NewMailsNotificationSummary(mails));
    m_popup->setAccessibleDescription(NewMailsNotificationLines(mails).join(QLatin1Char('\n')));
    m_slide->SlideIn(m_config.workArea());
    return true;
}

void NewMailsPresenter::SlideOutNewMailsPopup()
{
    m_popupTimer.stop();
    if (m_slide)
        m_slide->SlideOut();
}

void NewMailsPresenter::OnPopupSlideFinished()
{
    // Down and withdrawn: the notification asked as well comes now, clear
    // of where the popup stood.
    if (!m_popup->isVisible() && std::exchange(m_notifyWhenPopupLeaves, false))
        NotifyDesktop(m_lastPresented);
    emit popupSlideFinished();
}

void NewMailsPresenter::OnTimer()
{
    SlideOutNewMailsPopup();
}

void NewMailsPresenter::OnPopupMailOpened()
{
    m_popupTimer.start(kPopupAfterMailOpenedMs);
    emit mailOpened();
}

void NewMailsPresenter::OnPopupMarkRead(const QUrl& link)
{
    // The page's link as the list wrote it (the popup's list or the
    // viewer's); anything else on the page is not a mail of the list.
    for (const NewMailList* list : {&m_lastPresented, &m_viewerMails}) {
        for (int mail = 0; mail < list->mailCount(); ++mail) {
            const QString& listed = list->link(mail);
            if (!listed.isEmpty() && QUrl(listed) == link) {
                emit markReadRequested(listed);
                return;
            }
        }
    }
}

void NewMailsPresenter::OnPauseReleased(bool held)
{
    // One presentation of the unread mails found meanwhile (the last list
    // held), if any.
    if (held)
        PresentNewMails(std::exchange(m_heldMails, {}));
}

std::optional<int> NewMailsPresenter::popupStayMs() const
{
    if (!m_popupTimer.isActive())
        return std::nullopt;
    return m_popupTimer.interval();
}

void NewMailsPresenter::End(int waitMs)
{
    m_popupTimer.stop();
    m_notifyWhenPopupLeaves = false;
    if (m_popup) {
        m_popup->hide();
        m_popup->viewer()->hide();
    }
    // The last "new mails" notification speaks of a run that is over.
    m_config.notifier->CloseLast(waitMs);
}
