#include "CheckerSettings.h"

#include "settings/CheckInterval.h"

namespace {

QString Flag(int value)
{
    return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QString FormatSettingsLine(const CheckerSettings& settings)
{
    const QStringList fields{Flag(settings.bMinimizeToTray),
                             Flag(settings.bStartWithWindows),
                             Flag(settings.bSavePassword),
                             Flag(settings.bAutoLogin),
                             settings.strInterval,
                             settings.strUserId,
                             settings.strPassword};
    return fields.join(QLatin1Char(','));
}

QStringList SettingsLineFields(const QByteArray& fileContent)
{
    const qsizetype lineEnd = fileContent.indexOf('\n');
    QByteArray line = lineEnd < 0 ? fileContent : fileContent.left(lineEnd);
    if (lineEnd >= 0 && line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        return {};
    QStringList fields = QString::fromUtf8(line).split(QLatin1Char(','));
    // The user ID holds no comma, so the seventh field, an older plain
    // password among them, is the whole rest of the line.
    if (fields.size() > kSettingsFieldCount) {
        fields[kSettingsFieldCount - 1] = fields.mid(kSettingsFieldCount - 1).join(QLatin1Char(','));
        fields.resize(kSettingsFieldCount);
    }
    return fields;
}

SettingsLine ReadSettingsLine(const QByteArray& fileContent)
{
    const QStringList fields = SettingsLineFields(fileContent);
    const qsizetype n = fields.size();
    const auto flag = [&](int index) -> std::optional<bool> {
        if (index >= n)
            return std::nullopt;
        return AtoiValue(fields[index]) != 0;
    };
    SettingsLine line;
    line.minimizeToTray = flag(0);
    line.startWithWindows = flag(1);
    line.savePassword = flag(2);
    line.autoLogin = flag(3);
    // Bounded like a typed interval: 0 or a huge value would re-check
    // without pause or overflow the timer.
    if (n >= 5)
        line.intervalMinutes = IntervalMinutesFromText(fields[4]).value_or(kDefaultIntervalMinutes);
    if (n >= 6)
        line.userId = fields[5];
    if (n >= 7)
        line.protectedPassword = fields[6];
    return line;
}
