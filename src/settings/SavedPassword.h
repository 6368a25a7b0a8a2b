#pragma once

#include "settings/PasswordProtector.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

// How long the saved password waits on the keyring.
struct SavedPasswordTimings {
    int keyRetryMs = 30000;   // a locked password is looked up again this often...
    int keyRetries = 20;      // ...this many times, quietly; the keyring's own signals go on after
    int sealTimeoutMs = 3000; // sealing at the end gives up after this
};

// Field 7 of config.dat through a run: what was read, whether it was plain,
// opened or is still locked, the key lookups (off the user-interface
// thread), the quiet retries, and what is written at the end.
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

    // The field as read; its key is looked up at once when it is sealed.
    void Read(const QString& field);

    bool isLocked() const { return m_opened.outcome == OpenedPassword::Locked && !m_field.isEmpty(); }
    bool isLookingUp() const { return m_lookupInFlight; }
    // The password the field gave (plain or opened); empty while locked.
    QString password() const { return isLocked() ? QString() : m_opened.password; }

    // The keyring came onto the bus, or one of its collections was
    // unlocked or changed: a locked password is looked up again, quietly.
    void OnKeyringChanged();

    struct AtEnd {
        QString field;    // what field 7 is to hold
        QString problem;  // for the user, when a changed password could not be kept
    };
    // What field 7 holds at the end of the run: `box` is the password box
    // now, `changedByUser` whether the user edited it during the run.
    AtEnd FieldAtEnd(const QString& box, bool changedByUser) const;

signals:
    // The sealed field was opened.
    void opened(const QString& password);
    // A lookup found no key for it (the keyring locked or not up yet).
    void stillLocked();

private:
    void LookUp(bool quietly);
    void OnLookedUp(const OpenedPassword& result);
    std::optional<QString> Seal(const QString& password) const;

    std::shared_ptr<const PasswordProtector> m_protector;
    const SavedPasswordTimings m_timings;
    QString m_field;
    OpenedPassword m_opened;
    bool m_lookupInFlight = false;
    QTimer m_retry;
    int m_retriesLeft = 0;
};
