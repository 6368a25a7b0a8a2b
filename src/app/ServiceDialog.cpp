/*
 * A dialog for picking a webmail service and its address: the built-in entry comes first, then
 * each description in the user folder's catalog, with the choice filled in from the options file.
 * OK runs Keep, which checks the choice with ChooseService and writes it only when no problem
 * arises; otherwise the problem label says why and the dialog stays open.
 */
#include "ServiceDialog.h"

#include "app/ServiceChoice.h"
#include "session/ServiceCatalog.h"
#include "session/ServiceEntry.h"
#include "settings/ServiceOptions.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ServiceDialog::ServiceDialog(const QString& optionsFile, const QString& userFolder, QWidget* parent)
    : QDialog(parent)
    , m_optionsFile(optionsFile)
    , m_userFolder(userFolder)
{
    setWindowTitle(tr("Webmail Service"));
    setObjectName(QStringLiteral("serviceDialog"));
    m_service = new QComboBox(this);
    m_service->setObjectName(QStringLiteral("serviceComboBox"));
    // The item data holds the name the options file stores; the built-in entry sits at index 0,
    // which UpdateAddress and Keep rely on.
    m_service->addItem(tr("LarkspurMailChecker's own service"), QString::fromLatin1(kBuiltInServiceName));
    const ServiceCatalog catalog(m_userFolder);
    for (const QString& name : catalog.names()) {
        const DescriptionReading reading = catalog.find(name);
        const auto* description = std::get_if<ServiceDescription>(&reading);
        // A description that cannot be read is still listed under its catalog name, so choosing it
        // shows the reading problem at OK.
        m_service->addItem(description ? description->name : name, name);
    }
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("addressLineEdit"));
    m_address->setPlaceholderText(QStringLiteral("https://webmail.example.org/"));
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problemLabel"));
    m_problem->setWordWrap(true);
    // It may quote a description's text: shown as it is, never as markup.
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->hide();

    auto* form = new QFormLayout;
    auto* serviceLabel = new QLabel(tr("&Service:"), this);
    serviceLabel->setBuddy(m_service);
    auto* addressLabel = new QLabel(tr("&Address:"), this);
    addressLabel->setBuddy(m_address);
    form->addRow(serviceLabel, m_service);
    form->addRow(addressLabel, m_address);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ServiceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ServiceDialog::reject);
    auto* note = new QLabel(tr("The checker watches the service chosen here from its next start."), this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(note);
    layout->addWidget(buttons);

    const ServiceOptions kept = ReadServiceOptions(m_optionsFile);
    // A kept name missing from the list, such as a removed description, gives findData -1 and
    // falls back to the built-in entry.
    const int index = m_service->findData(kept.name.isEmpty() ? QString::fromLatin1(kBuiltInServiceName) : kept.name);
    m_service->setCurrentIndex(index < 0 ? 0 : index);
    m_address->setText(kept.url);
    // Connected after the first selection is set, then called once directly so the address field's
    // enabled state matches that selection.
    connect(m_service, &QComboBox::currentIndexChanged, this, &ServiceDialog::UpdateAddress);
    UpdateAddress();
}

void ServiceDialog::UpdateAddress()
{
    // The built-in service has its address in the program.
    m_address->setEnabled(m_service->currentIndex() > 0);
}

bool ServiceDialog::Keep()
{
    const ServiceOptions chosen{m_service->currentData().toString(),
                                m_service->currentIndex() > 0 ? m_address->text().trimmed() : QString()};
    const ServiceChoice choice = ChooseService(chosen, ServiceCatalog(m_userFolder),
                                               QString::fromUtf8(kServiceEntryUrl));
    QString problem = choice.problem;
    // Writing is tried only when the choice is valid; a failed write is shown in the same label.
    if (problem.isEmpty() && !WriteServiceOptions(m_optionsFile, chosen))
        problem = tr("The choice could not be written to %1").arg(m_optionsFile);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    return problem.isEmpty();
}

void ServiceDialog::accept()
{
    if (Keep())
        QDialog::accept();
}
