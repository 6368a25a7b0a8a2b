/*
 * Converts between CheckerSettings and config.dat's single comma-joined line. toLine joins seven
 * fields. SettingsLineFields splits the file's first line and folds any surplus into the last
 * field. fromFile lays those fields, by position, over a fallback settings value.
 */
#include "CheckerSettings.h"

#include "settings/CheckInterval.h"

namespace {

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QString CheckerSettings::toLine() const
{
    const QStringList fields{
        Flag(minimizeToTray), Flag(startWithWindows), Flag(savePassword), Flag(autoLogin), interval, userId, password};
    return fields.join(QLatin1Char(','));
}

QStringList SettingsLineFields(const QByteArray& fileContent)
{
    const qsizetype lineEnd = fileContent.indexOf('\n');
    QByteArray line = lineEnd < 0 ? fileContent : fileContent.left(lineEnd);
    // A CR is dropped only when it sits before an LF; content with no LF keeps a trailing CR in
    // its last field.
    if (lineEnd >= 0 && line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        return {};
    QStringList fields = QString::fromUtf8(line).split(QLatin1Char(','));
    // The user ID holds no comma, so the seventh field, an older plain
    // password among them, is the whole rest of the line.
    if (fields.size() > kSettingsFieldCount) {
        // For example, "a,b,c,d,e,f,g,h" splits into eight fields, and the seventh and eighth join
        // again as "g,h".
        fields[kSettingsFieldCount - 1] = fields.mid(kSettingsFieldCount - 1).join(QLatin1Char(','));
        fields.resize(kSettingsFieldCount);
    }
    return fields;
}

CheckerSettings CheckerSettings::fromFile(const QByteArray& fileContent, const CheckerSettings& unreached)
{
    const QStringList fields = SettingsLineFields(fileContent);
    CheckerSettings settings = unreached;
    // Indexes 0–3 go to the four flags and 4–6 to interval, userId and password. A line of three
    // fields leaves the last four as they are in unreached.
    bool* const flags[] = {&settings.minimizeToTray, &settings.startWithWindows, &settings.savePassword,
                           &settings.autoLogin};
    QString* const texts[] = {&settings.interval, &settings.userId, &settings.password};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i < 4)
            *flags[i] = AtoiValue(fields[i]) != 0;
        else
            *texts[i - 4] = fields[i];
    }
    return settings;
}

CheckerSettings CheckerSettings::fromFile(const QByteArray& fileContent)
{
    return fromFile(fileContent, CheckerSettings());
}

int CheckerSettings::intervalMinutes() const
{
    return IntervalMinutesFromText(interval).value_or(kDefaultIntervalMinutes);
}
