#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The settings line of config.dat: four boxes as 0 or 1, then the interval,
// the user ID and the protected password, joined by single commas. Reading
// a line and writing it again gives the same bytes; writing settings and
// reading them again gives the same settings.
struct CheckerSettings {
    bool minimizeToTray = false;
    bool startWithWindows = false;
    bool savePassword = false;
    bool autoLogin = false;
    QString interval;  // as the box held it
    QString userId;  // holds no comma: the line has no escape for one
    QString password;  // field 7: sealed, an older plain password, or empty

    // "%d,%d,%d,%d,%s,%s,%s" with no line end; each box as 0 or 1.
    QString toLine() const;
    // The file's first line (its LF or CR LF excluded). The boxes read as
    // atoi reads them (non-zero: ticked); a field the line does not reach
    // keeps the value it has in `unreached`.
    static CheckerSettings fromFile(const QByteArray& fileContent, const CheckerSettings& unreached);
    // Unreached fields as a new CheckerSettings has them.
    static CheckerSettings fromFile(const QByteArray& fileContent);

    // The interval in minutes, bounded as a typed one (an empty field: the
    // default): 0 or a huge value would re-check without pause or overflow
    // the timer.
    int intervalMinutes() const;

    bool operator==(const CheckerSettings&) const = default;
};

inline constexpr int kSettingsFieldCount = 7;

// The fields of the file's first line (its LF or CR LF excluded): k commas
// give k + 1 fields, empty ones included, up to seven: the seventh is the
// rest of the line. An empty line gives none.
QStringList SettingsLineFields(const QByteArray& fileContent);
