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
    return QString::fromUtf8(line).split(QLatin1Char(','));
}
