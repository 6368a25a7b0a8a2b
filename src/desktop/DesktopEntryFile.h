#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Reads one group of a file in the desktop entry format ("[Group]" lines,
// then key=value lines; '#' starts a comment). Keys are taken exactly, so
// "text/html" is a key like any other; the first of a repeated key counts.
// Empty when the file or the group is missing.
QMap<QString, QString> ReadDesktopEntryGroup(const QString& path, const QString& group);

// The folders of the XDG base directory rules, most important first.
QStringList XdgConfigFolders();  // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
QStringList XdgDataFolders();  // $XDG_DATA_HOME, then $XDG_DATA_DIRS
