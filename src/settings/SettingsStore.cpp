#include "SettingsStore.h"

#include <QCoreApplication>

SettingsStore::SettingsStore(const QString& exeDir, const QString& configFolder)
    : m_place(SettingsPlace::Decide(exeDir, configFolder))
{
    RecoverSettingsFiles(m_place);
}

QString SettingsStore::placeNote() const
{
    if (m_place.note.isEmpty())
        return {};
    return QCoreApplication::translate("SettingsStore", "Settings are kept in %1: %2")
        .arg(m_place.writeTo, m_place.note);
}

std::optional<CheckerSettings> SettingsStore::Read(const CheckerSettings& unreached) const
{
    const std::optional<QByteArray> content = ReadSettingsFile(m_place.readFrom);
    if (!content)
        return std::nullopt;
    return CheckerSettings::fromFile(*content, unreached);
}

QString SettingsStore::Write(const CheckerSettings& settings) const
{
    // A place that could not be decided on takes nothing.
    if (m_place.writeTo.isEmpty())
        return {};
    const QString line = settings.toLine();
    const SettingsWrite written = WriteSettingsFile(m_place.writeTo, line, m_place.journalFolder);
    if (written)
        return {};
    // The old file stays as it was; the config folder keeps the new
    // settings if it can, and the next run reads them from there.
    QString told = QCoreApplication::translate("SettingsStore", "The settings could not be saved to %1 (%2).")
                       .arg(m_place.writeTo, written.error);
    if (m_place.writeTo != m_place.inConfigFolder) {
        const SettingsWrite fallback = WriteSettingsFile(m_place.inConfigFolder, line, m_place.journalFolder);
        told += QLatin1Char(' ')
            + (fallback ? QCoreApplication::translate("SettingsStore", "They were saved to %1 instead.")
                              .arg(m_place.inConfigFolder)
                        : QCoreApplication::translate("SettingsStore", "Nor could they be saved to %1 (%2).")
                              .arg(m_place.inConfigFolder, fallback.error));
    }
    return told;
}
