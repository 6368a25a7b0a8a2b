#pragma once

#include <QSet>
#include <QString>

// The modes of mako (a Wayland notification server) in which the program's
// notifications are not shown, from mako's configuration text: each mode
// whose section sets `invisible=1` for every notification of the program
// (criteria of the mode alone, or the mode and the program's app-name or
// desktop-entry), the last setting of a section winning as in mako. A mode
// named "do-not-disturb" counts as quiet whatever its rules say: it is the
// name mako's own documentation gives that switch.
QSet<QString> MakoQuietModes(const QString& config, const QString& appName, const QString& desktopEntry);

// Where mako reads its configuration when it is not given one:
// ~/.mako/config, else $XDG_CONFIG_HOME/mako/config; empty when neither is
// there.
QString MakoConfigPath();
// That file's text, read at each call; empty where there is none.
QString MakoConfigText();
