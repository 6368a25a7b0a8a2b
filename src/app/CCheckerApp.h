#pragma once

#include "controls/MessageBox.h"

#include <QCoreApplication>
#include <QString>

// The program: one copy per user, running the main window until it ends.
class CCheckerApp {
    Q_DECLARE_TR_FUNCTIONS(CCheckerApp)

public:
    // `report` tells what stops the program before its window exists.
    explicit CCheckerApp(MessageReporter report = ModalMessageBox());

    // Runs the program and gives its exit status; a second copy only asks
    // the first to show its window and ends with 0; a copy that cannot make
    // sure it is alone says why and ends with 1.
    int InitInstance();

    const QString m_strMutexName;

private:
    MessageReporter m_report;
};
