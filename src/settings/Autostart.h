#pragma once

#include <QString>

// Start at login through an XDG autostart entry. The state is whether the
// entry exists; the entry names the executable it was written for.
class Autostart {
public:
    // The entry in `folder`; the default is $XDG_CONFIG_HOME/autostart.
    explicit Autostart(QString folder = DefaultFolder());

    static QString DefaultFolder();

    QString entryPath() const;
    bool isLaunchAtStartupEnabled() const;
    // Writes the entry naming `executable` (the folder is made if missing),
    // or removes it. False when that did not happen.
    bool setLaunchAtStartup(bool enabled, const QString& executable) const;

    // The entry's text for `executable`.
    static QString EntryText(const QString& executable);

private:
    QString m_folder;
};
