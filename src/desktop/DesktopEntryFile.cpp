/*
 * Reads the key-value pairs of one group from a file in the desktop entry format, and lists the
 * XDG configuration and data folders. Both folder lists are built the same way: the per-user
 * folder first, from its variable or a default under the home folder, then the system folders from
 * a colon-separated variable or its default.
 */
#include "DesktopEntryFile.h"

#include <QDir>
#include <QFile>

namespace {

QStringList FoldersFrom(const char* homeVariable, const QString& homeDefault, const char* listVariable,
                        const QString& listDefault)
{
    const QString home = qEnvironmentVariable(homeVariable);
    // An unset or empty home variable falls back to the home path plus the suffix; empty entries
    // in the list are dropped, so "a::b" gives two folders.
    QStringList folders{home.isEmpty() ? QDir::homePath() + homeDefault : home};
    const QString list = qEnvironmentVariable(listVariable);
    folders += (list.isEmpty() ? listDefault : list).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders;
}

}  // namespace

QMap<QString, QString> ReadDesktopEntryGroup(const QString& path, const QString& group)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    // At most 1 MiB is read; anything past it is ignored without an error.
    constexpr qint64 kMaxEntrySize = 1 << 20;
    const QStringList lines = QString::fromUtf8(file.read(kMaxEntrySize)).split(QLatin1Char('\n'));
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    bool inGroup = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any header ends the current group, and only an exact match reopens it, so a group
            // written twice is read in both places.
            inGroup = line == header;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 skips lines with no "=" or starting with one; the split is at the first "=",
        // so "a=b=c" gives key "a" and value "b=c".
        if (inGroup && equals > 0) {
            const QString key = line.left(equals).trimmed();
            if (!values.contains(key))
                values.insert(key, line.mid(equals + 1).trimmed());
        }
    }
    return values;
}

QStringList XdgConfigFolders()
{
    return FoldersFrom("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList XdgDataFolders()
{
    return FoldersFrom("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                       QStringLiteral("/usr/local/share:/usr/share"));
}
