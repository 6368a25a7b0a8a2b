#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Every modal message of the program goes through one of these, so that a
// test can answer it instead of a person.
using MessageReporter =
    std::function<void(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)>;

// The real one: a modal box with an OK button, shown until the user closes it.
MessageReporter ModalMessageBox();
