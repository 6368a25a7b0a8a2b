#pragma once

#include <QDir>
#include <QString>

// Points the XDG configuration and data folders into `root` (config/ and
// data/, made here) and the system-wide lists at a folder that is not
// there, so lookups see only what a test puts in.
inline void UsePrivateXdgFolders(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/data/applications"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/none")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/none")));
}
