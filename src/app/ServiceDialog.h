#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

// The choice of the webmail watched: the built-in service or a shipped or
// user-made description, and the webmail's address. The choice is kept in
// the options file; a choice that cannot be had is said in the dialog and
// not kept.
class ServiceDialog : public QDialog {
    Q_OBJECT

public:
    ServiceDialog(const QString& optionsFile, const QString& userFolder, QWidget* parent = nullptr);

    // Keeps the choice shown, or says in the dialog why it cannot be had.
    bool Keep();

protected:
    void accept() override;

private:
    void UpdateAddress();

    QString m_optionsFile;
    QString m_userFolder;
    QComboBox* m_service = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_problem = nullptr;
};
