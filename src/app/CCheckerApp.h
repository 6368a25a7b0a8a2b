#pragma once

#include <QString>

// The program: one copy per user, running the main window until it ends.
class CCheckerApp {
public:
    CCheckerApp();

    // Runs the program and gives its exit status; a second copy only asks
    // the first to show its window and ends with 0.
    int InitInstance();

    const QString m_strMutexName;
};
