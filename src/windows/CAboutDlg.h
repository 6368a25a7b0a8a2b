#pragma once

#include "controls/MessageBox.h"
#include "desktop/UrlOpener.h"

#include <QDialog>
#include <memory>

class CLinkLabel;

namespace Ui {
class CAboutDlg;
}

// The About box: icon, name and version, and a link that writes a mail to
// the support address. OK, Enter, Esc and the close box end it.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    // The opener and reporter go to the support link (null: the real ones).
    explicit CAboutDlg(QWidget* parent = nullptr, UrlOpener opener = {}, MessageReporter reporter = {});
    ~CAboutDlg() override;

    CLinkLabel* supportLink() const { return m_linkSupport; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    std::unique_ptr<Ui::CAboutDlg> ui;
    CLinkLabel* m_linkSupport;
};
