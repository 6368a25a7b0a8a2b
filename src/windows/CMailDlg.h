#pragma once

#include "windows/AnchorLayout.h"

#include <QDialog>
#include <map>
#include <memory>

class CExplorer1;
class QWebEngineProfile;

namespace Ui {
class CMailDlg;
}

// The program's own browser window, where a mail opened from the popup (or
// the donation page) is shown. Resizable; its browser keeps its distance to
// all four edges. Closing it only hides it.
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AskMaximizedAgainIfMappedWithout();
    void OnSize();

    std::unique_ptr<Ui::CMailDlg> ui;
    std::map<QWidget*, int> m_mapAnchors;
    CExplorer1* m_browser;
    EdgeRect m_rcPrevClient;
};
