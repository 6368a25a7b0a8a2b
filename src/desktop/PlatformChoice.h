#pragma once

#include <QByteArray>

// The window platform to ask for where the user chose none. On a Wayland
// session a window cannot put itself at the screen's corner; where X11 is
// offered too (XWayland) the program runs on X11, so that the popup slides
// up where it belongs. Empty: leave the choice to Qt.
QByteArray PreferredPlatform(const QByteArray& chosenPlatform, const QByteArray& sessionType,
                             const QByteArray& x11Display);
