#pragma once

#include "settings/CheckerSettings.h"
#include "settings/SettingsFile.h"

#include <QString>

#include <optional>

// config.dat for the whole run: read from where it will be written (the
// program's folder, or the config folder where that takes no files), a
// write cut short by a crash finished or undone first, and written at the
// end with the config folder as the fallback.
class SettingsStore {
public:
    SettingsStore(const QString& exeDir, const QString& configFolder);

    // Why the settings are kept elsewhere than beside the program, for the
    // user; empty where they are not.
    QString placeNote() const;
    // The settings as the file holds them, the fields its line does not
    // reach as in `unreached`; nullopt where there is no file.
    std::optional<CheckerSettings> Read(const CheckerSettings& unreached = {}) const;
    // The line written; what the user is to be told where it could not be
    // (and where it went instead), empty where it was.
    QString Write(const CheckerSettings& settings) const;

private:
    SettingsPlace m_place;
};
