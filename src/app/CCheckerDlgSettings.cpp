// The main window's settings: config.dat read at start-up and written at
// the end, the saved password sealed, and the autostart entry.
#include "CCheckerDlg.h"

#include "app/CheckInterval.h"
#include "settings/Autostart.h"
#include "settings/CheckerSettings.h"
#include "settings/SettingsFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

void CCheckerDlg::OnBnClickedSavePassword()
{
    if (m_chkSavePassword->isChecked()) {
        m_chkAutoLogin->setEnabled(true);
    } else {
        m_chkAutoLogin->setChecked(false);
        m_chkAutoLogin->setEnabled(false);
    }
}

void CCheckerDlg::ReadSettings()
{
    const std::optional<QByteArray> content = ReadSettingsFile(m_strExeDir + QStringLiteral("config.dat"));
    if (!content)
        return;
    const QStringList fields = SettingsLineFields(*content);
    const qsizetype n = fields.size();
    auto flag = [&](int index) { return AtoiValue(fields[index]) != 0; };

    if (n >= 1)
        m_chkMinimizeToTray->setChecked(flag(0));
    if (n >= 2)
        m_chkStartWithWindows->setChecked(flag(1));
    if (n >= 3)
        m_chkSavePassword->setChecked(flag(2));
    if (n >= 5) {
        // Bounded like a typed interval: 0 or a huge value would re-check
        // without pause or overflow the timer.
        const int minutes = IntervalMinutesFromText(fields[4]).value_or(kDefaultIntervalMinutes);
        m_editInterval->setText(QString::number(minutes));
        m_nIntervalMs = minutes * kMillisecondsPerMinute;
    }
    if (n >= 6)
        m_editUserId->setText(fields[5]);
    if (m_chkSavePassword->isChecked()) {
        if (n >= 7)
            m_editPassword->setText(fields[6].isEmpty() ? QString() : protector().Unprotect(fields[6]));
        m_chkAutoLogin->setEnabled(true);
        if (n >= 4)
            m_chkAutoLogin->setChecked(flag(3));
        if (m_chkAutoLogin->isChecked())
            OnBnClickedStart();
    }
}

void CCheckerDlg::WriteSettings(const QString& interval, const QString& userId, const QString& password)
{
    CheckerSettings settings;
    settings.bMinimizeToTray = m_chkMinimizeToTray->isChecked();
    settings.bStartWithWindows = m_chkStartWithWindows->isChecked();
    settings.bSavePassword = m_chkSavePassword->isChecked();
    settings.bAutoLogin = m_chkAutoLogin->isChecked();
    settings.strInterval = interval;
    settings.strUserId = userId;
    settings.strPassword = password.isEmpty() ? QString() : protector().Protect(password);
    // A file that cannot be written loses this run's settings, silently.
    WriteSettingsFile(m_strExeDir + QStringLiteral("config.dat"), FormatSettingsLine(settings));
}

void CCheckerDlg::UpdateAutostart()
{
    const Autostart autostart(m_config.autostartFolder.isEmpty() ? Autostart::DefaultFolder() : m_config.autostartFolder);
    const QString executable = m_config.executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                                  : m_config.executablePath;
    // Failures pass silently; the settings file is written all the same.
    autostart.setLaunchAtStartup(m_chkStartWithWindows->isChecked(), executable);
}

const PasswordProtector& CCheckerDlg::protector()
{
    if (!m_config.protector)
        m_config.protector = PasswordProtector::ForCurrentUser();
    return *m_config.protector;
}
