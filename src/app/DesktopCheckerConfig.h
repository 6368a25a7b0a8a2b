#pragma once

#include "app/CheckerDlgConfig.h"

// The main window on the user's own desktop: the running executable's
// folder, the desktop's autostart folder, the private runtime folder, the
// options file and keys of the user, modal message boxes, the notification
// service of the session bus, the primary screen, the desktop's tray and
// link opener. The watch and the profile are left for the caller.
CheckerDlgConfig DesktopCheckerConfig();
