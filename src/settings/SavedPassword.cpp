#include "SavedPassword.h"

#include "desktop/Log.h"
#include "desktop/OffThread.h"

SavedPassword::SavedPassword(std::shared_ptr<const PasswordProtector> protector, SavedPasswordTimings timings,
                             QObject* parent)
    : QObject(parent)
    , m_protector(std::move(protector))
    , m_timings(timings)
{
    m_retry.setInterval(m_timings.keyRetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (--m_retriesLeft <= 0)
            m_retry.stop();
        // Looking again must not raise the keyring's prompt every time.
        LookUp(true);
    });
}

void SavedPassword::Read(const QString& field)
{
    m_field = field;
    if (field.isEmpty() || !m_protector->IsSealedForm(field)) {
        // The older plain form: the field is the password.
        m_opened = {OpenedPassword::Plain, field};
        return;
    }
    m_opened = {OpenedPassword::Locked, {}};
    m_retriesLeft = m_timings.keyRetries;
    LookUp(false);
}

void SavedPassword::OnKeyringChanged()
{
    LookUp(true);
}

void SavedPassword::LookUp(bool quietly)
{
    if (m_lookupInFlight || !isLocked())
        return;
    m_lookupInFlight = true;
    // The keyring may take long to answer (or its prompt stay open): the
    // caller does not wait for it.
    RunOffThread<OpenedPassword>(
        this, [protector = m_protector, field = m_field, quietly] { return protector->Unprotect(field, quietly); },
        [this](OpenedPassword result) { OnLookedUp(result); });
}

void SavedPassword::OnLookedUp(const OpenedPassword& result)
{
    m_lookupInFlight = false;
    if (result.outcome != OpenedPassword::Opened) {
        if (!m_retry.isActive() && m_retriesLeft > 0)
            m_retry.start();
        emit stillLocked();
        return;
    }
    m_retry.stop();
    m_opened = result;
    emit opened(result.password);
}

std::optional<QString> SavedPassword::Seal(const QString& password) const
{
    const std::optional<QString> sealed = RunWithin<QString>(
        std::chrono::milliseconds(m_timings.sealTimeoutMs),
        [protector = m_protector, password] { return protector->Protect(password); });
    // No answer in time, or no store that could give a key.
    if (!sealed || sealed->isEmpty())
        return std::nullopt;
    return sealed;
}

SavedPassword::AtEnd SavedPassword::FieldAtEnd(const QString& box, bool changedByUser) const
{
    if (!changedByUser) {
        // An older plain field is sealed where a key can be had; otherwise,
        // and always for a sealed one, the field goes back as it was read,
        // without asking the keyring anything.
        if (m_opened.outcome == OpenedPassword::Plain && !m_field.isEmpty()) {
            if (const std::optional<QString> sealed = Seal(m_field))
                return {*sealed, {}};
        }
        return {m_field, {}};
    }
    if (box.isEmpty())
        return {};  // the user cleared it
    if (const std::optional<QString> sealed = Seal(box))
        return {*sealed, {}};
    qCWarning(lcSettings, "the new password could not be sealed; the password saved before is kept");
    return {m_field, m_field.isEmpty()
                         ? QStringLiteral("The new password could not be saved: no key to protect it could be "
                                          "had (the keyring did not answer, and the key file could not be used). "
                                          "It was not saved in the clear.")
                         : QStringLiteral("The new password could not be saved: no key to protect it could be "
                                          "had (the keyring did not answer, and the key file could not be used). "
                                          "The password saved before is kept.")};
}
