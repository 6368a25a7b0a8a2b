#pragma once

#include <QDialog>
#include <QUrl>
#include <memory>

class CExplorer1;
class CMailDlg;
class PopupCaption;
class QMenu;
class QWebEnginePage;
class QWebEngineProfile;

namespace Ui {
class CNewMailsDlg;
}

// The small always-on-top window that shows the new-mail page. Closing it
// asks its owner to slide it away; a link opened from its page goes into
// its mail viewer.
//
// It is a window of its own, owned by no other (a window manager hides the
// tool windows of an application that is not active, and tied to the main
// window it would be one of those), and stands outside the window manager's
// care: a compositor that places X11 windows itself would put it in the
// middle of the screen and give it the keyboard. So it is placed exactly
// where it asks, is never handed the keyboard, has no taskbar entry, and
// draws its own title bar with the close box.
class CNewMailsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CNewMailsDlg(QWebEngineProfile* profile);
    ~CNewMailsDlg() override;

    CExplorer1* browser() const { return m_browser; }
    CMailDlg* viewer() const { return m_viewer.get(); }

    // The window's outer rectangle, decorations included.
    QRect windowRect() const;
    // Moves and sizes the window so that its outer rectangle is `outer`.
    void MoveWindow(const QRect& outer);
    // The page is laid out once, at the client height of an outer height of
    // `fullOuterHeight`: while the window slides the page keeps that size,
    // anchored at the top and clipped by the window.
    void KeepPageAtFullHeight(int fullOuterHeight);
    // Hidden, and its page's renderer let go, until the next slide-in.
    void Withdraw();
    // The menu a right click on the page brings: "Copy link address" and
    // "Mark as read" on a link, "Copy" on a selection (null when none).
    QMenu* PageMenu() const { return m_pageMenu; }

signals:
    // The close box, Esc or the window system's close: the owner slides it away.
    void closeRequested();
    // A mail's link was opened into the viewer.
    void mailOpened();
    // "Mark as read" on the link of a mail.
    void markReadRequested(const QUrl& link);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Esc: a close request like the close box, never a hide.
    void reject() override;

private:
    QWebEnginePage* OnNewWindow2Browser();
    void ShowPageMenu(const QPoint& position);
    void PlaceBrowser();

    std::unique_ptr<Ui::CNewMailsDlg> ui;
    std::unique_ptr<CMailDlg> m_viewer;
    PopupCaption* m_caption;
    CExplorer1* m_browser;
    int m_pageReloads = 0;  // pages loaded again this showing after their renderer ended
    int m_pageHeight = 0;
    QMenu* m_pageMenu = nullptr;
};
