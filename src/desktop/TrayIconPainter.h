#pragma once

#include <QIcon>
#include <QImage>

// The tray icon for where the watch stands, drawn at run time from the
// program's SVG so that it is sharp at every panel size: our icon while
// running, greyed when stopped, the count of new mails as a badge, and a
// warning emblem when the service is out of reach or the login failed.
struct TrayIconLook {
    bool running = false;
    bool failing = false;
    int newMails = 0;

    bool operator==(const TrayIconLook&) const = default;
};

// One size of the icon. `warning` is the theme's emblem where it has one
// (null: a drawn one).
QImage DrawTrayIcon(int size, const TrayIconLook& look, const QIcon& warning = {});

// Every size a panel asks for.
QIcon TrayIconPicture(const TrayIconLook& look);
