#include "SavedPassword.h"

#include <QCoreApplication>

#include "desktop/Log.h"
#include "desktop/OffThread.h"

#include <condition_variable>
#include <mutex>

// A question out to the keyring: whether it has come back yet, for the end
// of the run to wait on once it has been withdrawn.
struct SavedPassword::Job {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;

    void Finish()
    {
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_all();
    }
    void WaitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex);
        finished.wait_for(lock, timeout, [this] { return done; });
    }
};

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
        OnKeyringChanged();
    });
}

SavedPassword::~SavedPassword()
{
    // No prompt of ours stays on the desktop after the run.
    WithdrawQuestions();
}

void SavedPassword::Read(const QString& field)
{
    m_field = field;
    if (field.isEmpty() || !m_protector->IsSealedForm(field)) {
        // The older plain form: the field is the password.
        m_opened = {OpenedPassword::Plain, field, nullptr};
        return;
    }
    m_opened = {OpenedPassword::Locked, {}, nullptr};
    m_retriesLeft = m_timings.keyRetries;
    // Now, while the user is at the desktop: a locked keyring's prompt
    // comes at the start of the run, not at the first check.
    m_unlockWanted = true;
    AskNext();
}

void SavedPassword::PrepareSealing()
{
    if (m_sealingKey)
        return;
    m_sealingWanted = true;
    AskNext();
}

void SavedPassword::Unlock()
{
    if (!isLocked()) {
        emit unlockAnswered(true);
        return;
    }
    m_unlockWanted = true;
    AskNext();
}

void SavedPassword::OnKeyringChanged()
{
    if (!isLocked()) {
        AskNext();  // a sealing key left unanswered by a keyring that went
        return;
    }
    if (std::exchange(m_askWhenBack, false))
        m_unlockWanted = true;
    else
        m_openWanted = true;
    AskNext();
}

void SavedPassword::OnKeyringGone()
{
    if (!m_job)
        return;
    qCInfo(lcSettings, "the keyring left the session bus while it was asked; it is asked again once it is back");
    // The question's thread may wait on a prompt that nobody will complete:
    // it is withdrawn, and whatever it still answers is not waited for.
    m_protector->CancelQuestions();
    m_job.reset();
    if (m_jobSeals) {
        m_sealingWanted = true;
        return;
    }
    if (!isLocked())
        return;
    const bool asked = m_jobUnlocks;
    m_askWhenBack = m_askWhenBack || asked;
    emit stillLocked();
    if (asked)
        emit unlockAnswered(false);
}

void SavedPassword::AskNext()
{
    if (m_job)
        return;
    if (isLocked() && (m_unlockWanted || m_openWanted)) {
        const bool asked = std::exchange(m_unlockWanted, false);
        m_openWanted = false;
        auto job = m_job = std::make_shared<Job>();
        m_jobUnlocks = asked;
        m_jobSeals = false;
        // The keyring may take long to answer (or its prompt stay open): the
        // caller does not wait for it.
        RunOffThread<OpenedPassword>(
            this,
            [protector = m_protector, field = m_field, asked, job] {
            OpenedPassword result = protector->Unprotect(field, !asked);
            job->Finish();
            return result;
            },
            [this, asked, job](OpenedPassword result) {
            // A question given up (its keyring went) answers nothing.
            if (job == m_job)
                OnLookedUp(result, asked);
        });
        return;
    }
    if (m_sealingWanted && !m_sealingKey) {
        m_sealingWanted = false;
        auto job = m_job = std::make_shared<Job>();
        m_jobUnlocks = false;
        m_jobSeals = true;
        // Where the keyring already said no this run, it is not asked again
        // for this: the key file serves.
        RunOffThread<std::shared_ptr<const SealingKey>>(
            this,
            [protector = m_protector, mayAsk = !m_keyringDeclined, job] {
            std::shared_ptr<const SealingKey> key = protector->KeyForSealing(mayAsk);
            job->Finish();
            return key;
            },
            [this, job](std::shared_ptr<const SealingKey> key) {
            if (job == m_job)
                OnSealingKey(std::move(key));
        });
    }
}

void SavedPassword::OnLookedUp(const OpenedPassword& result, bool asked)
{
    m_job.reset();
    if (!isLocked()) {
        AskNext();
        return;
    }
    if (result.outcome != OpenedPassword::Opened) {
        if (asked)
            m_keyringDeclined = true;
        if (!m_retry.isActive() && m_retriesLeft > 0)
            m_retry.start();
        emit stillLocked();
        if (asked)
            emit unlockAnswered(false);
        AskNext();
        return;
    }
    m_retry.stop();
    m_opened = result;
    // The key that opened the field seals a new password as well.
    if (!m_sealingKey)
        m_sealingKey = result.key;
    m_unlockWanted = false;
    emit opened(result.password);
    emit unlockAnswered(true);
    AskNext();
}

void SavedPassword::OnSealingKey(std::shared_ptr<const SealingKey> key)
{
    m_job.reset();
    if (!m_sealingKey)
        m_sealingKey = std::move(key);
    if (!m_sealingKey)
        qCWarning(lcSettings, "no key to seal the password could be had now");
    AskNext();
}

void SavedPassword::WithdrawQuestions()
{
    m_retry.stop();
    m_unlockWanted = m_openWanted = m_sealingWanted = false;
    m_protector->CancelQuestions();
    // The withdrawal goes out from the question's own thread: a moment for it.
    if (m_job)
        m_job->WaitFor(std::chrono::milliseconds(m_timings.endWaitMs));
}

std::optional<QString> SavedPassword::Seal(const QString& password)
{
    std::shared_ptr<const SealingKey> key = m_sealingKey;
    if (!key) {
        // Still asked, or the keyring said no: nothing at the end waits on
        // the keyring; the key file serves.
        WithdrawQuestions();
        key = m_protector->LocalKeyForSealing();
    }
    if (!key)
        return std::nullopt;
    const QString sealed = PasswordProtector::ProtectWith(*key, password);
    if (sealed.isEmpty())
        return std::nullopt;
    return sealed;
}

SavedPassword::AtEnd SavedPassword::FieldAtEnd(const QString& box, bool changedByUser)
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
    return {m_field,
            m_field.isEmpty()
                ? QCoreApplication::translate("SavedPassword",
                                              "The new password could not be saved: no key to protect it could be "
                                              "had (the keyring gave none, and the key file could not be used). "
                                              "It was not saved in the clear.")
                : QCoreApplication::translate("SavedPassword",
                                              "The new password could not be saved: no key to protect it could be "
                                              "had (the keyring gave none, and the key file could not be used). "
                                              "The password saved before is kept.")};
}
