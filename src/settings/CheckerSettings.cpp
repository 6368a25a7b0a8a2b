#include "CheckerSettings.h"

namespace {

QString Flag(int value)
{
    return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString FormatSettingsLine(const CheckerSettings& settings)
{
    const QStringList fields{Flag(settings.bMinimizeToTray), Flag(settings.bStartWithWindows),
                             Flag(settings.bSavePassword),   Flag(settings.bAutoLogin),
                             settings.strInterval,           settings.strUserId,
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
