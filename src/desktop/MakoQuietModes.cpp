/*
 * Reads mako's configuration text one line at a time. At each section header it works out whether
 * the header's criteria name one mode and cover every notification of the program, and under such
 * a header it keeps the last `invisible` value per mode. Criteria splits a header at unquoted
 * spaces, and ModeOfSection turns those pieces into a mode or nothing. MakoConfigPath and
 * MakoConfigText find and read the file anew on each call.
 */
#include "MakoQuietModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace {

// A section's criteria split at the spaces outside double quotes, the
// quotes taken off: `mode=dnd app-name="Mail Checker"`.
QStringList Criteria(const QString& section)
{
    QStringList criteria;
    QString current;
    bool quoted = false;
    // A quote is dropped and only flips the state, so an unbalanced quote leaves the rest of the
    // section as one criterion. Runs of spaces make no empty criteria, since `current` is pushed
    // only when it is not empty.
    for (const QChar c : section) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c.isSpace() && !quoted) {
            if (!current.isEmpty())
                criteria << std::exchange(current, {});
        } else
            current += c;
    }
    if (!current.isEmpty())
        criteria << current;
    return criteria;
}

// The mode a section applies to when it covers every notification of the
// program in that mode; empty otherwise.
QString ModeOfSection(const QString& section, const QString& appName, const QString& desktopEntry)
{
    QString mode;
    // Given appName "Mail Checker", `mode=dnd app-name="Mail Checker"` gives "dnd", while
    // `mode=dnd urgency=low` gives empty. A section with no `mode=` criterion also gives empty,
    // and where several are given the last one wins.
    for (const QString& criterion : Criteria(section)) {
        const qsizetype equals = criterion.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return {};  // "hidden", "grouped", "expiring"...: not every notification
        const QString key = criterion.left(equals).trimmed();
        const QString value = criterion.mid(equals + 1).trimmed();
        if (key == QLatin1String("mode"))
            mode = value;
        else if ((key == QLatin1String("app-name") && value == appName)
                 || (key == QLatin1String("desktop-entry") && value == desktopEntry))
            continue;
        else
            return {};
    }
    return mode;
}

}  // namespace

QSet<QString> MakoQuietModes(const QString& config, const QString& appName, const QString& desktopEntry)
{
    QHash<QString, bool> invisible;
    QString mode;  // the section's, while it covers all of the program's notifications
    for (const QString& rawLine : config.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The mode is set again at every header, so key lines before the first header, or
            // under a section that does not match, are skipped.
            mode = ModeOfSection(line.mid(1, line.size() - 2), appName, desktopEntry);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (mode.isEmpty() || equals <= 0 || line.left(equals).trimmed() != QLatin1String("invisible"))
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        // insert overwrites, so the last `invisible` line for a mode wins, even across sections.
        // For example, `[mode=dnd]` with invisible=1, then `[mode=dnd app-name=...]` with
        // invisible=0, leaves dnd not quiet.
        invisible.insert(mode, value == QLatin1String("1") || value == QLatin1String("true"));
    }
    // "do-not-disturb" is added even where a section sets invisible=0 for it.
    QSet<QString> quiet{QStringLiteral("do-not-disturb")};
    for (auto it = invisible.cbegin(); it != invisible.cend(); ++it) {
        if (it.value())
            quiet.insert(it.key());
    }
    return quiet;
}

QString MakoConfigPath()
{
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = home + QStringLiteral("/.config");
    // ~/.mako/config is tried first. An unset or empty XDG_CONFIG_HOME falls back to ~/.config.
    for (const QString& path : {home + QStringLiteral("/.mako/config"), configHome + QStringLiteral("/mako/config")}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString MakoConfigText()
{
    const QString path = MakoConfigPath();
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A file that cannot be opened gives the same empty text as a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
