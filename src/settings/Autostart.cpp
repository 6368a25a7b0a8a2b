/*
 * Manages one XDG autostart entry file in m_folder. Whether the file exists is the enabled state,
 * EntryText builds its contents, and setLaunchAtStartup writes or deletes it.
 */
#include "Autostart.h"

#include "desktop/DesktopEntryExec.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char kEntryFileName[] = "larkspur-mail-checker.desktop";

}  // namespace

Autostart::Autostart(QString folder)
    : m_folder(std::move(folder))
{
}

QString Autostart::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString Autostart::entryPath() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(kEntryFileName);
}

bool Autostart::isLaunchAtStartupEnabled() const
{
    return QFile::exists(entryPath());
}

QString Autostart::EntryText(const QString& executable)
{
    // The executable is first quoted by the Exec field's argument rules and then escaped as a
    // desktop string value, in that order.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Larkspur Mail Checker\n"
                          "Comment=Tells you when new webmail has arrived\n"
                          "Icon=larkspur-mail-checker\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(DesktopStringEscape(DesktopExecQuote(executable)));
}

bool Autostart::setLaunchAtStartup(bool enabled, const QString& executable) const
{
    if (!enabled) {
        QFile::remove(entryPath());
        // Success means the file is gone afterwards, so disabling an entry that was already absent
        // also returns true.
        return !QFile::exists(entryPath());
    }
    if (!QDir().mkpath(m_folder))
        return false;
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves an earlier entry whole.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EntryText(executable).toUtf8());
    return file.commit();
}
