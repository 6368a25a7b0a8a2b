#pragma once

#include "app/CCheckerDlg.h"
#include "app/DesktopCheckerConfig.h"
#include "app/WatchParts.h"

#include <QString>

#include <memory>

// The watch of a window under test, on the test's profile: by default its
// service is an address where nobody answers.
inline std::unique_ptr<WatchParts> IsolatedWatch(QWebEngineProfile* profile,
                                                 const QString& entryUrl = QStringLiteral("http://127.0.0.1:9/"),
                                                 WatchTimings timings = {}, std::unique_ptr<WatchClock> clock = nullptr)
{
    return std::make_unique<WatchParts>(profile, entryUrl, std::move(timings), std::move(clock));
}

// A main window that touches nothing of the user's: its executable folder,
// autostart folder, config folder, options file and new-mail page all in
// `folder`, and messages that never open a modal box. The rest is the
// desktop's own; tests change what they look at.
inline CheckerDlgConfig IsolatedWindowConfig(const QString& folder, QWebEngineProfile* profile, WatchParts& parts)
{
    CheckerDlgConfig config = DesktopCheckerConfig();
    config.watch = &parts.watch();
    config.presentation.pause = &parts.pause();
    config.presentation.profile = profile;
    config.exeDir = folder;
    config.executablePath = folder + QStringLiteral("/larkspur-mail-checker");
    config.autostartFolder = folder + QStringLiteral("/autostart");
    config.presentation.pageFolder = folder;
    config.optionsFile = folder + QStringLiteral("/larkspur-mail-checker.conf");
    config.configFolder = folder + QStringLiteral("/config");
    config.serviceFolder = folder + QStringLiteral("/services");
    config.reporter = [](QWidget*, const QString&, const QString&, QMessageBox::Icon) {};
    return config;
}
