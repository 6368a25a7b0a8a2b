#include "CAboutDlg.h"

#include "controls/CLinkLabel.h"
#include "desktop/X11WindowState.h"
#include "ui_CAboutDlg.h"
#include "windows/DialogUnits.h"

namespace {

const QString kSupportAddress = QStringLiteral("support@larkspur.example");
const QColor kLinkBlue(0, 0, 238);

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent, UrlOpener opener, MessageReporter reporter)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CAboutDlg>())
{
    ui->setupUi(this);
    LayOutInDialogUnits(*this);
    // A modal frame with its close box only: no minimise, maximise or resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    m_linkSupport = ui->supportLinkLabel;
    m_linkSupport->SetOpener(std::move(opener));
    m_linkSupport->SetReporter(std::move(reporter));
    OnInitDialog();
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::showEvent(QShowEvent* event)
{
    AskTitleAndCloseBoxOnly(windowHandle());
    QDialog::showEvent(event);
}

void CAboutDlg::OnInitDialog()
{
    // The label shows the address; its tip and its click use the mailto: URL.
    m_linkSupport->PreSubclassWindow();
    m_linkSupport->SetUrl(QStringLiteral("mailto:") + kSupportAddress);
    // One blue for every state: the link never changes colour.
    m_linkSupport->SetColors(kLinkBlue, kLinkBlue, kLinkBlue);
    // The box opens on OK, so that Enter closes it; Tab goes on to the
    // address and back.
    ui->okButton->setFocus();
    setTabOrder(ui->okButton, m_linkSupport);
}
