// The main window's settings: config.dat read at start-up and written at
// the end, the saved password sealed, and the autostart entry.
#include "CCheckerDlg.h"

#include "desktop/DesktopNotifier.h"
#include "desktop/Log.h"
#include "desktop/AppInfo.h"
#include "settings/Autostart.h"
#include "settings/CheckerSettings.h"
#include "settings/SavedPassword.h"
#include "settings/SettingsFile.h"
#include "ui_CCheckerDlg.h"
#include "settings/CheckInterval.h"
#include "watch/Watch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

void CCheckerDlg::OnBnClickedSavePassword()
{
    if (m_chkSavePassword->isChecked()) {
        m_chkAutoLogin->setEnabled(true);
        // The key that will seal it is had now, while the user is here to
        // answer the keyring, not at the end.
        m_savedPassword->PrepareSealing();
    } else {
        m_chkAutoLogin->setChecked(false);
        m_chkAutoLogin->setEnabled(false);
    }
}

void CCheckerDlg::ReadSettings()
{
    // One place for the whole run: read from where the settings will be written.
    m_settingsPlace = SettingsPlace::Decide(m_strExeDir, m_config.configFolder);
    RecoverSettingsFiles(m_settingsPlace);
    if (!m_settingsPlace.note.isEmpty()) {
        const QString said = QStringLiteral("Settings are kept in %1: %2").arg(m_settingsPlace.writeTo, m_settingsPlace.note);
        qCWarning(lcSettings).noquote() << said;
        ui->statusLabel->setToolTip(said);
    }
    const std::optional<QByteArray> content = ReadSettingsFile(m_settingsPlace.readFrom);
    if (!content)
        return;
    const SettingsLine line = ReadSettingsLine(*content);
    if (line.minimizeToTray)
        m_chkMinimizeToTray->setChecked(*line.minimizeToTray);
    if (line.startWithWindows)
        m_chkStartWithWindows->setChecked(*line.startWithWindows);
    if (line.savePassword)
        m_chkSavePassword->setChecked(*line.savePassword);
    if (line.intervalMinutes)
        m_editInterval->setText(QString::number(*line.intervalMinutes));
    if (line.userId)
        m_editUserId->setText(*line.userId);
    if (m_chkSavePassword->isChecked()) {
        if (!line.protectedPassword.isEmpty()) {
            m_savedPassword->Read(line.protectedPassword);
            if (m_savedPassword->isLocked())
                m_editPassword->setPlaceholderText(QStringLiteral("Opening saved password\u2026"));
            else
                ShowSavedPassword(m_savedPassword->password());
        }
        m_savedPassword->PrepareSealing();
        m_chkAutoLogin->setEnabled(true);
        if (line.autoLogin)
            m_chkAutoLogin->setChecked(*line.autoLogin);
        // Never a login with anything but the real password: a sealed one
        // starts the cycle once it is open.
        if (m_chkAutoLogin->isChecked())
            OnBnClickedStart();
    }
}

void CCheckerDlg::ShowSavedPassword(const QString& password)
{
    m_passwordShown = password;
    m_editPassword->setText(password);
}

void CCheckerDlg::OnSavedPasswordStillLocked()
{
    // The box is narrow: the whole advice goes into its tip.
    m_editPassword->setPlaceholderText(QStringLiteral("Saved password locked"));
    m_editPassword->setToolTip(QStringLiteral("The saved password is locked: unlock the keyring, or type the password"));
}

void CCheckerDlg::OnSavedPasswordOpened(const QString& password)
{
    m_editPassword->setPlaceholderText(QString());
    m_editPassword->setToolTip(QString());
    // Whenever it opens, into an empty box; a password typed meanwhile stands.
    if (m_editPassword->text().isEmpty())
        ShowSavedPassword(password);
    // A Start (or the automatic login) that waited for it goes on now, also
    // where the keyring came up or was unlocked only later.
    if (std::exchange(m_startWaitsForKey, false))
        OnBnClickedStart();
}

void CCheckerDlg::OnUnlockAnswered(bool opened)
{
    // Still waiting: the user may yet unlock the keyring, or type the
    // password and Start again; Stop ends the wait.
    if (!opened && m_startWaitsForKey)
        m_watch->KeyringGaveNoPassword();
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
    if (settings.bSavePassword) {
        const SavedPassword::AtEnd saved = m_savedPassword->FieldAtEnd(password, password != m_passwordShown);
        settings.strPassword = saved.field;
        if (!saved.problem.isEmpty()) {
            qCWarning(lcSettings).noquote() << saved.problem;
            TellProblem(saved.problem);
        }
    }
    const QString line = FormatSettingsLine(settings);
    const SettingsPlace& place = m_settingsPlace;
    // A window that never read its settings writes none.
    if (place.writeTo.isEmpty())
        return;
    const SettingsWrite written = WriteSettingsFile(place.writeTo, line, place.journalFolder);
    if (written)
        return;
    // The old file stays as it was; the config folder keeps the new
    // settings if it can, and the next run reads them from there.
    QString told = QStringLiteral("The settings could not be saved to %1 (%2).").arg(place.writeTo, written.error);
    if (place.writeTo != place.inConfigFolder) {
        const SettingsWrite fallback = WriteSettingsFile(place.inConfigFolder, line, place.journalFolder);
        told += fallback ? QStringLiteral(" They were saved to %1 instead.").arg(place.inConfigFolder)
                         : QStringLiteral(" Nor could they be saved to %1 (%2).").arg(place.inConfigFolder, fallback.error);
    }
    qCWarning(lcSettings).noquote() << told;
    TellProblem(told);
}

void CCheckerDlg::TellProblem(const QString& text)
{
    if (!m_endRequested) {
        m_report(this, QString::fromUtf8(kAppTitle), text, QMessageBox::Warning);
        return;
    }
    // Nobody is to click anything now: the log on standard error has it
    // already, and the desktop keeps it where the user will see it later.
    constexpr int kNotifyWaitMs = 1000;
    m_config.notifier->TellNow(QString::fromUtf8(kAppTitle), text, kNotifyWaitMs);
}

void CCheckerDlg::UpdateAutostart()
{
    const Autostart autostart(m_config.autostartFolder);
    // Failures pass silently; the settings file is written all the same.
    autostart.setLaunchAtStartup(m_chkStartWithWindows->isChecked(), m_config.executablePath);
}
