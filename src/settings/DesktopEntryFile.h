#pragma once

#include <QString>
#include <QStringList>

// Reads one value from a file in the desktop entry format ("[Group]" lines,
// then key=value lines; '#' starts a comment). Keys are matched exactly, so
// "text/html" is a key like any other. A null string when the file, group
// or key is missing.
QString ReadDesktopEntryValue(const QString& path, const QString& group, const QString& key);

// The folders of the XDG base directory rules, most important first.
QStringList XdgConfigFolders(); // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
QStringList XdgDataFolders();   // $XDG_DATA_HOME, then $XDG_DATA_DIRS
