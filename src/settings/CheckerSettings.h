#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The settings line of config.dat: four boxes as 0 or 1, then the interval,
// the user ID and the protected password, joined by single commas.
struct CheckerSettings {
    int bMinimizeToTray = 0;
    int bStartWithWindows = 0;
    int bSavePassword = 0;
    int bAutoLogin = 0;
    QString strInterval;
    QString strUserId;
    QString strPassword;  // already in protected form, or empty
};

inline constexpr int kSettingsFieldCount = 7;

// "%d,%d,%d,%d,%s,%s,%s" with no line end; each box as 0 or 1.
QString FormatSettingsLine(const CheckerSettings& settings);

// What a settings line says, field by field; a field the line does not
// reach is unset. The boxes read as atoi reads them (non-zero: ticked), the
// interval bounded as a typed one (an empty field: the default).
struct SettingsLine {
    std::optional<bool> minimizeToTray;
    std::optional<bool> startWithWindows;
    std::optional<bool> savePassword;
    std::optional<bool> autoLogin;
    std::optional<int> intervalMinutes;
    std::optional<QString> userId;
    QString protectedPassword;  // empty where there is none
};

SettingsLine ReadSettingsLine(const QByteArray& fileContent);

// The fields of the file's first line (its LF or CR LF excluded): k commas
// give k + 1 fields, empty ones included, up to seven: the seventh is the
// rest of the line. An empty line gives none.
QStringList SettingsLineFields(const QByteArray& fileContent);
