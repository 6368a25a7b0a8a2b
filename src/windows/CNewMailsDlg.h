#pragma once

#include <QDialog>
#include <QEvent>
#include <memory>

class CExplorer1;
class CMailDlg;
class QMenu;
class QWebEnginePage;
class QWebEngineProfile;

namespace Ui {
class CNewMailsDlg;
}

// The small always-on-top window that shows the new-mail page. Closing it
// asks the owner to slide it away; a link opened from its page goes into
// its mail viewer.
class CNewMailsDlg : public QDialog {
    Q_OBJECT

public:
    // `owner` receives WM_POPUP_CLOSED and WM_POPUP_MAIL_OPENED.
    CNewMailsDlg(QWebEngineProfile* profile, QWidget* owner);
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
    // The menu a right click on the page brings: at most "Copy link
    // address" on a link and "Copy" on a selection (null when neither).
    QMenu* PageMenu() const { return m_pageMenu; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Esc: a close request like the close box, never a hide.
    void reject() override;

private:
    QWebEnginePage* OnNewWindow2Browser();
    void ShowPageMenu(const QPoint& position);
    void PlaceBrowser();
    void SendToOwner(QEvent::Type message);

    std::unique_ptr<Ui::CNewMailsDlg> ui;
    std::unique_ptr<CMailDlg> m_viewer;
    CExplorer1* m_browser;
    int m_pageHeight = 0;
    QMenu* m_pageMenu = nullptr;
    bool m_askWhenExposed = false;
};
