/*
 * Reads and writes the chosen webmail service in the [Service] group of an INI file through
 * QSettings; saving the built-in or an empty name erases the group.
 */
#include "ServiceOptions.h"

#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("Service");
const QString kName = QStringLiteral("Name");
const QString kUrl = QStringLiteral("Url");

}  // namespace

ServiceOptions ReadServiceOptions(const QString& file)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    // Missing keys read as empty strings, which the header treats as the built-in service.
    return {settings.value(kName).toString(), settings.value(kUrl).toString()};
}

bool WriteServiceOptions(const QString& file, const ServiceOptions& options)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    // The built-in service leaves no trace: the file says what it said before.
    if (options.name.isEmpty() || options.name == QLatin1String(kBuiltInServiceName)) {
        // An empty key inside a group removes every key of that group.
        settings.remove(QString());
    } else {
        settings.setValue(kName, options.name);
        settings.setValue(kUrl, options.url);
    }
    settings.endGroup();
    // Syncing now lets status() report this write's failure.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
