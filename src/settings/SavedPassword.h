#pragma once

#include "settings/PasswordProtector.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

// How long the saved password waits on the keyring.
struct SavedPasswordTimings {
    int keyRetryMs = 30000;  // a locked password is looked up again this often...
    int keyRetries = 20;  // ...this many times, quietly; the keyring's own signals go on after
    int endWaitMs = 1000;  // at the end, how long a withdrawn question may take to go
};

// Field 7 of config.dat through a run: what was read, whether it was plain,
// opened or is still locked, the key that will seal it, and what is written
// at the end.
//
// The keyring is asked while the user is at the desktop, never at the end:
// the field's key when the run starts (its unlock prompt then), the key
// that seals a new password as soon as saving is on (a new keyring's prompt
// then), each answered when the user answers, off the user-interface
// thread and one question at a time. The end seals with the key in hand;
// where none is, it withdraws what is still asked and uses the key file.
//
// The rule for the end: the field read goes back byte for byte unless the
// user changed the password; a changed password is sealed with a key that
// works, and where none can be had the field read is kept and the user is
// told. An empty field replaces a saved password only when the user cleared
// the box.
class SavedPassword : public QObject {
    Q_OBJECT

public:
    SavedPassword(std::shared_ptr<const PasswordProtector> protector, SavedPasswordTimings timings = {},
                  QObject* parent = nullptr);
    ~SavedPassword() override;

    // The field as read; a sealed field's key is asked for at once (the
    // keyring may prompt to unlock).
    void Read(const QString& field);
    // Saving is on: the key that will seal a new password is had now (the
    // keyring may prompt to unlock, or to make a first keyring).
    void PrepareSealing();
    // The user wants the locked password now (Start): the keyring is asked
    // to unlock, with its prompt. `unlockAnswered` tells how it went.
    void Unlock();

    bool isLocked() const { return m_opened.outcome == OpenedPassword::Locked && !m_field.isEmpty(); }
    bool isLookingUp() const { return m_job != nullptr; }
    // A key to seal with is in hand: the end asks no keyring.
    bool hasSealingKey() const { return m_sealingKey != nullptr; }
    // The password the field gave (plain or opened); empty while locked.
    QString password() const { return isLocked() ? QString() : m_opened.password; }

    // The keyring came onto the bus, or one of its collections was
    // unlocked or changed: a locked password is looked up again, quietly;
    // with the unlock prompt where an unlock was left unanswered because
    // the keyring had gone.
    void OnKeyringChanged();
    // The keyring left the bus (ended, crashed, restarted): a question out
    // to it, its prompt with it, is answered by nobody. It ends now as not
    // answered (not as declined), and is asked again once the keyring is
    // back or at the next Unlock.
    void OnKeyringGone();

    struct AtEnd {
        QString field;  // what field 7 is to hold
        QString problem;  // for the user, when a changed password could not be kept
    };
    // What field 7 holds at the end of the run: `box` is the password box
    // now, `changedByUser` whether the user edited it during the run. A
    // question still before the user is withdrawn.
    AtEnd FieldAtEnd(const QString& box, bool changedByUser);
    // Withdraws what is still asked of the keyring (its prompt goes), and
    // waits a moment for it to go.
    void WithdrawQuestions();

signals:
    // The sealed field was opened.
    void opened(const QString& password);
    // A lookup found no key for it (the keyring locked or not up yet).
    void stillLocked();
    // The answer to Unlock: false when the keyring gave no key (declined,
    // or there is none).
    void unlockAnswered(bool opened);

private:
    struct Job;
    // Starts the next question, if one is wanted and none is out.
    void AskNext();
    void OnLookedUp(const OpenedPassword& result, bool asked);
    void OnSealingKey(std::shared_ptr<const SealingKey> key);
    std::optional<QString> Seal(const QString& password);

    std::shared_ptr<const PasswordProtector> m_protector;
    const SavedPasswordTimings m_timings;
    QString m_field;
    OpenedPassword m_opened;
    std::shared_ptr<const SealingKey> m_sealingKey;

    std::shared_ptr<Job> m_job;  // the question out, if any: one at a time
    bool m_jobUnlocks = false;  // that question may prompt to unlock
    bool m_jobSeals = false;  // that question is for a sealing key
    bool m_askWhenBack = false;  // an unlock was left unanswered by a keyring that went
    bool m_openWanted = false;  // the field's key, quietly
    bool m_unlockWanted = false;  // the field's key, with the unlock prompt
    bool m_sealingWanted = false;  // a key for sealing
    bool m_keyringDeclined = false;  // asked this run, the keyring gave no key
    QTimer m_retry;
    int m_retriesLeft = 0;
};
