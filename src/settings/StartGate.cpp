#include "StartGate.h"

#include <utility>

StartGate::StartGate(SavedPassword& savedPassword, QObject* parent)
    : QObject(parent)
    , m_savedPassword(savedPassword)
{
    connect(&m_savedPassword, &SavedPassword::opened, this, &StartGate::onOpened);
    connect(&m_savedPassword, &SavedPassword::stillLocked, this, &StartGate::passwordStillLocked);
    connect(&m_savedPassword, &SavedPassword::unlockAnswered, this, &StartGate::onUnlockAnswered);
}

StartGate::State StartGate::state() const
{
    if (m_startWaits)
        return m_declined ? State::Declined : State::Waiting;
    return m_savedPassword.isLocked() ? State::Locked : State::Open;
}

void StartGate::setPasswordBox(const QString& text)
{
    m_box = text;
}

bool StartGate::settingsRead(const CheckerSettings& settings)
{
    if (!settings.savePassword)
        return false;
    if (!settings.password.isEmpty()) {
        m_savedPassword.Read(settings.password);
        if (m_savedPassword.isLocked())
            emit openingPassword();
        else
            show(m_savedPassword.password());
    }
    m_savedPassword.PrepareSealing();
    // Never a login with anything but the real password: a sealed one
    // starts the cycle once it is open.
    return settings.autoLogin;
}

void StartGate::savingTurnedOn()
{
    m_savedPassword.PrepareSealing();
}

bool StartGate::start()
{
    m_startWaits = false;
    m_declined = false;
    if (!m_savedPassword.isLocked() || !m_box.isEmpty())
        return true;
    m_startWaits = true;
    emit waitingForKeyring();
    m_savedPassword.Unlock();
    return false;
}

void StartGate::stop()
{
    m_startWaits = false;
    m_declined = false;
}

SavedPassword::AtEnd StartGate::fieldAtEnd(bool savePassword, const QString& box)
{
    if (!savePassword)
        return {};
    return m_savedPassword.FieldAtEnd(box, box != m_shown);
}

void StartGate::onOpened(const QString& password)
{
    emit passwordOpened();
    // Whenever it opens, into an empty box; a password typed meanwhile stands.
    if (m_box.isEmpty())
        show(password);
    // A Start (or the automatic login) that waited for it goes on now.
    if (std::exchange(m_startWaits, false)) {
        m_declined = false;
        emit loginReady();
    }
}

void StartGate::onUnlockAnswered(bool opened)
{
    // Still waiting: the user may yet unlock the keyring, or type the
    // password and Start again; Stop ends the wait.
    if (!opened && m_startWaits) {
        m_declined = true;
        emit keyringGaveNoPassword();
    }
}

void StartGate::show(const QString& password)
{
    m_shown = password;
    // The box follows at once; the gate takes it as shown whether or not
    // the window forwards the change.
    m_box = password;
    emit showPassword(password);
}
