#pragma once

#include "windows/AnchorLayout.h"

#include <QDialog>
#include <map>
#include <memory>

class CExplorer1;
class QMenu;
class QUrl;
class QWebEngineProfile;

namespace Ui {
class CMailDlg;
}

// The program's own browser window, where a mail opened from the popup (or
// the donation page, or the list of new mails) is shown. Resizable; its
// browser keeps its distance to all four edges. Closing it only hides it.
// From the keyboard: Esc closes it wherever the keyboard is in it,
// Ctrl+plus, Ctrl+minus and Ctrl+0 zoom its page from the desktop's font,
// and the page's menu is the program's own (PopUpPageMenu).
class CMailDlg : public QDialog {
    Q_OBJECT

public:
    // Created hidden; its browser works on `profile`, so mails open inside
    // the logged-in session.
    explicit CMailDlg(QWebEngineProfile* profile, QWidget* parent = nullptr);
    ~CMailDlg() override;

    CExplorer1* browser() const { return m_browser; }
    // Shows the window maximised and in front.
    void ShowMaximizedInFront();
    // Closed (close box, Esc): hidden, its page's renderer let go.
    void done(int result) override;
    // The page's menu of the last right click or Menu key; null when none.
    QMenu* PageMenu() const { return m_pageMenu; }
    // The page's zoom one step larger (+1), smaller (-1), or back to the
    // desktop font's (0).
    void Zoom(int direction);

signals:
    // "Mark as read" on a link of the list of new mails.
    void markReadRequested(const QUrl& link);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AskMaximizedAgainIfMappedWithout();
    void OnSize();
    void ShowPageMenu(const QPoint& position);

    std::unique_ptr<Ui::CMailDlg> ui;
    std::map<QWidget*, int> m_mapAnchors;
    CExplorer1* m_browser;
    EdgeRect m_rcPrevClient;
    QMenu* m_pageMenu = nullptr;
    int m_zoomStep;
};
