#pragma once

#include "presentation/NewMailsPage.h"
#include "presentation/PresentedMails.h"
#include "session/NewMailList.h"
#include "windows/NewMailsPresenterConfig.h"

#include <QObject>
#include <QTimer>

#include <optional>

class CNewMailsDlg;
class PopupSlide;
class QUrl;

// How a found list reaches the user: the popup slid up at the screen's
// corner for a while, the desktop notification where the popup cannot go
// or is asked as well (then once the popup has left), both held while presentations are paused (or the
// desktop says do not disturb) and the last list held presented once when
// that ends; and "each mail once", which counts a mail as told only once
// it was seen where it was shown.
class NewMailsPresenter : public QObject {
    Q_OBJECT

public:
    explicit NewMailsPresenter(NewMailsPresenterConfig config, QObject* parent = nullptr);
    ~NewMailsPresenter() override;

    // "Desktop" and "OnlyNew" of the options; turning "each mail once" on
    // tells what is unread now once more, then not again.
    void SetOptions(bool desktop, bool onlyNew);

    // The end of an inbox scan: the popup with the mails of the list, if
    // any, and the desktop notification where the popup cannot go or is
    // asked.
    void PresentNewMails(const NewMailList& unread);
    // The popup again, or the notification where no popup can be placed.
    void ShowNewMailsAgain();
    // "Open" on the desktop notification: the popup again, or where no
    // popup can be placed, the list in the viewer.
    void OnNotificationOpen();
    // `mails` in the viewer, a window of its own that takes the keyboard:
    // Tab goes from link to link, Enter opens a mail, Esc closes it. The
    // way to the mails without a pointer or through a screen reader.
    void ShowNewMailsInViewer(const NewMailList& mails);
    void SlideOutNewMailsPopup();
    // The popup's timer: its stay is over, it slides away.
    void OnTimer();
    // The end of the run: the popup and its viewer down, the last
    // notification closed (waiting at most `waitMs` for the server).
    void End(int waitMs);

    bool PopupCanPlace() const { return m_config.popupCanPlace(); }
    // The popup and its slide, made now if not yet.
    CNewMailsDlg* popupWindow() { return &popup(); }
    PopupSlide* popupSlide()
    {
        popup();
        return m_slide;
    }
    // How long the popup was set to stay; nullopt while it is not timed.
    std::optional<int> popupStayMs() const;

signals:
    // A mail was opened from the popup: it stays longer, and the next
    // check may wait for the reader.
    void mailOpened();
    // The user asked for a mail of the list presented (by its link as the
    // list has it), or all of them, to be marked read on the service.
    void markReadRequested(const QString& link);
    void markAllReadRequested();
    // A slide of the popup has ended, up or down.
    void popupSlideFinished();

private:
    CNewMailsDlg& popup();
    // The new-mail page into the popup and the popup up; false (and the
    // popup left as it was) when the page could not be written.
    bool ShowNewMailsPopup(const NewMailList& mails);
    std::optional<QString> WriteNewMailsPageFile(const NewMailList& mails,
                                                 NewMailsPageForm form = NewMailsPageForm::Popup,
                                                 const NewMailsListColors& colors = {}) const;
    void OnPopupSlidIn(const QRect& asked);
    void OnPopupSlideFinished();
    void OnPopupMailOpened();
    void OnPopupMarkRead(const QUrl& link);
    void OnPauseReleased(bool held);
    void FollowDoNotDisturb();
    // true when a notification server is there to show it.
    bool NotifyDesktop(const NewMailList& mails);
    // The list now before the user: "each mail once" counts it as told.
    void Seen();

    NewMailsPresenterConfig m_config;
    bool m_desktop = false;
    bool m_onlyNew = false;
    CNewMailsDlg* m_popup = nullptr;  // made when first needed
    PopupSlide* m_slide = nullptr;
    QTimer m_popupTimer;  // the popup's stay
    PresentedMails m_told;
    NewMailList m_lastUnread;  // the list the last presentation came from
    NewMailList m_lastPresented;  // what of it was presented
    NewMailList m_heldMails;  // the last list found while presentations were held
    bool m_notifyWhenPopupLeaves = false;  // the notification asked as well waits for the popup to go
    NewMailList m_viewerMails;  // the list last shown in the viewer
};
