#pragma once

#include "settings/CheckerSettings.h"
#include "settings/SavedPassword.h"

#include <QObject>
#include <QString>

// Whether Start may send a login now. Never a login with a password the
// program does not have: while the saved password is still locked and the
// password box is empty, a Start waits for the keyring to unlock it (the
// keyring's prompt), and goes on once it has opened, also where the keyring
// came up or was unlocked only later. A password typed meanwhile goes at
// once. Also what the saved password does at the start of the run (read,
// shown once open, the automatic login) and what field 7 holds at its end.
// It shows nothing: the window shows what it says and forwards the user's
// acts to it.
class StartGate : public QObject {
    Q_OBJECT

public:
    enum class State {
        Open,  // no saved password is locked: a Start sends its login
        Locked,  // the saved password is locked: a Start with an empty box waits
        Waiting,  // a Start waits for the keyring to unlock the saved password
        Declined,  // the keyring gave no key to the Start that waits, which still waits
    };
    Q_ENUM(State)

    explicit StartGate(SavedPassword& savedPassword, QObject* parent = nullptr);

    State state() const;

    // The password box has changed (the user, or showPassword).
    void setPasswordBox(const QString& text);
    // The settings were read at the start of the run: where they save the
    // password, field 7 is read (shown at once, or once the keyring opens
    // it) and the key that will seal a new one is had. True where their
    // automatic login is to Start now.
    bool settingsRead(const CheckerSettings& settings);
    // Saving the password was turned on: the key that will seal it is had
    // now, while the user is here to answer the keyring, not at the end.
    void savingTurnedOn();
    // Start: true where the login goes now, with the box's password;
    // otherwise the Start waits for the keyring (waitingForKeyring).
    bool start();
    // Stop: a Start that waits for the keyring waits no more.
    void stop();
    // Field 7 at the end of the run, `box` the password box then; empty
    // where the password is not saved.
    SavedPassword::AtEnd fieldAtEnd(bool savePassword, const QString& box);

signals:
    // The box is to hold the saved password (opened into an empty box).
    void showPassword(const QString& password);
    // The saved password read is being opened.
    void openingPassword();
    // A lookup found no key for it (the keyring locked or not up yet).
    void passwordStillLocked();
    // It has opened.
    void passwordOpened();
    // A Start waits for the keyring; no login was sent.
    void waitingForKeyring();
    // The keyring gave no key to the Start that waits.
    void keyringGaveNoPassword();
    // The Start that waited may send its login now.
    void loginReady();

private:
    void onOpened(const QString& password);
    void onUnlockAnswered(bool opened);
    void show(const QString& password);

    SavedPassword& m_savedPassword;
    QString m_box;
    // What the gate itself had the box show: a box that holds anything
    // else at the end was changed by the user.
    QString m_shown;
    bool m_startWaits = false;
    bool m_declined = false;
};
