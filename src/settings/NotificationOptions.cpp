/*
 * Reads and writes the notification options as an INI file through QSettings, all under one group.
 * Reading gives off and an invalid time for any key that is missing.
 */
#include "NotificationOptions.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kGroup = QStringLiteral("Notifications");
const QString kDesktop = QStringLiteral("Desktop");
const QString kOnlyNew = QStringLiteral("OnlyNew");
const QString kPausedUntil = QStringLiteral("PausedUntil");

}  // namespace

QString DefaultNotificationOptionsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/larkspur-mail-checker/larkspur-mail-checker.conf");
}

NotificationOptions ReadNotificationOptions(const QString& file)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    NotificationOptions options;
    options.desktop = settings.value(kDesktop, false).toBool();
    options.onlyNew = settings.value(kOnlyNew, false).toBool();
    // A missing or malformed value gives an invalid QDateTime, which means no pause.
    options.pausedUntil = QDateTime::fromString(settings.value(kPausedUntil).toString(), Qt::ISODate);
    return options;
}

bool WriteNotificationOptions(const QString& file, const NotificationOptions& options)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(kDesktop, options.desktop);
    settings.setValue(kOnlyNew, options.onlyNew);
    // An invalid time removes the key rather than writing an empty value, so the next read gets an
    // invalid time back.
    if (options.pausedUntil.isValid())
        settings.setValue(kPausedUntil, options.pausedUntil.toString(Qt::ISODate));
    else
        settings.remove(kPausedUntil);
    settings.endGroup();
    // Flushes now so that status() reports this write, for example a file that could not be
    // written.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
