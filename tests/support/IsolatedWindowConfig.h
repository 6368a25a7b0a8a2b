#pragma once

#include "app/CCheckerDlg.h"

#include <QString>

// A main window that touches nothing of the user's: its executable folder,
// autostart folder and new-mail page all in `folder`, an entry address
// where nobody answers, and messages that never open a modal box. Tests
// change what they look at.
inline CheckerDlgConfig IsolatedWindowConfig(const QString& folder, QWebEngineProfile* profile)
{
    CheckerDlgConfig config;
    config.entryUrl = QStringLiteral("http://127.0.0.1:9/");
    config.exeDir = folder;
    config.autostartFolder = folder + QStringLiteral("/autostart");
    config.pageFolder = folder;
    config.optionsFile = folder + QStringLiteral("/larkspur-mail-checker.conf");
    config.configFolder = folder + QStringLiteral("/config");
    config.profile = profile;
    config.reporter = [](QWidget*, const QString&, const QString&, QMessageBox::Icon) {};
    return config;
}
