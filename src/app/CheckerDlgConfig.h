#pragma once

#include "controls/MessageBox.h"
#include "desktop/UrlOpener.h"
#include "windows/NewMailsPresenterConfig.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SavedPassword;
class Watch;

// What the main window is built with: the watch it shows, the profile of
// its popup and viewer, where it reads and writes, and what it asks of the
// desktop. Every field is set; DesktopCheckerConfig() gives the user's own
// desktop, and tests change what they need.
struct CheckerDlgConfig {
    Watch* watch = nullptr;
    // The profile, the pause, the notifier and what the popup needs of the
    // desktop; the window uses the profile, pause and notifier too.
    NewMailsPresenterConfig presentation;

    QString exeDir;  // its data files, and config.dat where the folder takes files
    QString executablePath;  // what the autostart entry starts
    QString autostartFolder;
    QString optionsFile;  // larkspur-mail-checker.conf
    QString configFolder;  // config.dat where exeDir takes none

    MessageReporter reporter;
    std::shared_ptr<SavedPassword> savedPassword;  // field 7 through the run
    UrlOpener linkOpener;
    std::function<bool()> trayAvailable;  // whether the desktop has a tray host now

    // The described service watched (its name) and the hint beside the ID
    // box it gives (empty: none); unset for the built-in service, whose
    // hint the form has.
    std::optional<QString> service;
    std::optional<QString> serviceHint;
    // Why the service chosen in the options could not be had; told once
    // the window is up.
    QString serviceProblem;
    // Where the user's service descriptions are.
    QString serviceFolder;
    // Called once the user has kept another choice of service in the options.
    std::function<void()> serviceChosen;
};
