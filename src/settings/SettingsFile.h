#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// config.dat: beside the executable, or where the program's folder takes no
// files of its user (an install for all users) in the user's config folder.
struct SettingsFiles {
    QString besideExecutable;
    QString inConfigFolder;

    // exeDir ends in "/"; configFolder empty: larkspur-mail-checker in
    // $XDG_CONFIG_HOME.
    static SettingsFiles For(const QString& exeDir, const QString& configFolder = {});
    // Where the settings are written: beside the executable while its folder
    // takes new files or the file there can be rewritten, else the config
    // folder's.
    QString toWrite() const;
    // Where they are read: the file that would be written if it exists, else
    // the other one (a first run after the program moved to a folder of
    // all users still finds the old settings).
    QString toRead() const;
};

// Reading gives the whole content (the caller takes its first line);
// nullopt when it cannot be read.
std::optional<QByteArray> ReadSettingsFile(const QString& path);

// Replaces the file with exactly `line` (no line end) in one step: until the
// new content is complete and flushed, the old file stays whole. The hook
// runs after the write and before the replace (tests end the process there).
bool WriteSettingsFile(const QString& path, const QString& line, const std::function<void()>& beforeCommit = {});
