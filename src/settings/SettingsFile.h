#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Where config.dat is read and written for a whole run, decided once at the
// start: beside the executable, or in the user's config folder where the
// program's folder takes no files of its user (an install for all users),
// where the file there cannot be written (read-only, a folder in its
// place), or where the last run had to save there. A run reads the file it
// will write; only while that file does not exist yet is the other one
// read (the first run after the program moved).
struct SettingsPlace {
    QString readFrom;
    QString writeTo;
    QString inConfigFolder;  // the config folder's file, the fallback for a failed write
    QString journalFolder;  // where a rewrite in place keeps its new line until it is done
    QString note;  // why the config folder stands in for the program's folder, if it does

    // exeDir ends in "/"; configFolder empty: larkspur-mail-checker in
    // $XDG_CONFIG_HOME.
    static SettingsPlace Decide(const QString& exeDir, const QString& configFolder = {});
};

// Reading gives the whole content (the caller takes its first line);
// nullopt when it cannot be read.
std::optional<QByteArray> ReadSettingsFile(const QString& path);

// What the tests change in a write: the write of the bytes (a full disk, a
// failing device), the sync of the written file to the disk (to see that it
// comes before the commit), a hook between the write and the commit (a
// kill), and whether the file's folder takes new files (the superuser's
// folders always do).
struct SettingsWriteSeam {
    std::function<bool(int fd, const QByteArray& bytes)> write;
    std::function<bool(int fd)> sync;
    std::function<void()> beforeCommit;
    std::function<bool(const QString& folder)> folderTakesFiles;
};

// The outcome of a write: converts to true when done; `error` says what
// went wrong otherwise ("No space left on device").
struct SettingsWrite {
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// Replaces the file with exactly `line` (no line end), so that no fault
// leaves less than the old file or the new one. In a folder that takes
// files, the line goes into a new file beside it, written whole and synced,
// which then takes the old one's place; any error removes the new file and
// leaves the old. Where the folder takes no files but the file can be
// rewritten, the line is first kept in `journalFolder` the same way, then
// the file rewritten in place, then the journal removed; the next start
// finishes a rewrite that a kill cut short (RecoverSettingsFiles).
SettingsWrite WriteSettingsFile(const QString& path, const QString& line, const QString& journalFolder = {},
                                const SettingsWriteSeam& seam = {});

// At the start of a run: a rewrite in place cut short is finished from its
// journal, and the new files of a save that never took their place are removed.
void RecoverSettingsFiles(const SettingsPlace& place);
