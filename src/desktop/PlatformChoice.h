#pragma once

#include <QByteArray>

// The window platform to ask for where the user chose none. A Wayland
// window cannot put itself at the screen's corner; wherever an X11 display
// is offered beside a Wayland one (XWayland), whatever the session says of
// itself, the program runs on X11, so that the popup slides up where it
// belongs. Empty: leave the choice to Qt.
QByteArray PreferredPlatform(const QByteArray& chosenPlatform, const QByteArray& waylandDisplay,
                             const QByteArray& x11Display);
