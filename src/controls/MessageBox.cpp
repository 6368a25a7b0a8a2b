/*
 * Builds the reporter that shows a blocking message box with a single OK button.
 */
#include "MessageBox.h"

MessageReporter ModalMessageBox()
{
    return [](QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
        box.exec();
    };
}
