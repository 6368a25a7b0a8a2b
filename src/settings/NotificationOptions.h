#pragma once

#include <QDateTime>
#include <QString>

// The options beyond the seven fields of config.dat (a format others read):
// kept in an INI file of their own under [Notifications].
struct NotificationOptions {
    bool desktop = false;  // "Desktop": a desktop notification as well as the popup
    bool onlyNew = false;  // "OnlyNew": each mail presented once while it stays unread
    QDateTime pausedUntil;  // "PausedUntil" (ISO 8601): no popup or notification until then; invalid: none
};

// $XDG_CONFIG_HOME/larkspur-mail-checker/larkspur-mail-checker.conf
QString DefaultNotificationOptionsFile();
NotificationOptions ReadNotificationOptions(const QString& file);
// false when the file could not be written.
bool WriteNotificationOptions(const QString& file, const NotificationOptions& options);
