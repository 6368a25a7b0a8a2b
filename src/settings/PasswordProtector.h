#pragma once

#include "settings/KeyStore.h"

#include <QString>
#include <memory>
#include <vector>

// A key as one store gave it, with that store's tag: what seals a password.
struct SealingKey {
    char tag;
    SecretKey key;
};

// What a settings field gave as the password.
struct OpenedPassword {
    enum Outcome {
        Plain,  // not our sealed form: the field is the password (older files held it so)
        Opened,  // our sealed form, opened
        Locked,  // our sealed form that cannot be opened now: the field must be kept as it is
    };
    Outcome outcome = Plain;
    QString password;  // empty unless Plain or Opened
    std::shared_ptr<const SealingKey> key;  // the key that opened it (Opened only)
};

// Seals the saved password for config.dat and opens it again. The sealed
// form is upper-case hexadecimal of: the tag of the store whose key sealed
// it, a random nonce, and the secretbox of the password's UTF-8 bytes. Only
// text that is not such a form is taken as the password in plain text; a
// sealed form whose key is not to be had now (keyring not up, locked, key
// file gone or replaced) is never mistaken for one.
class PasswordProtector {
public:
    // Stores in order of preference for sealing; any of them may open.
    explicit PasswordProtector(std::vector<std::unique_ptr<KeyStore>> stores);

    // The Secret Service where one answers, else the key file.
    static std::shared_ptr<const PasswordProtector> ForCurrentUser();

    // The sealed form; empty when no store could give a key (the password
    // is then not saved rather than saved in the clear).
    QString Protect(const QString& password) const;
    // The sealed form under a key had before: no store is asked.
    static QString ProtectWith(const SealingKey& key, const QString& password);
    // The key of the first store that gives one, made where the store holds
    // none yet. `mayAsk`: stores may ask the user (unlock, a new keyring) and
    // are waited on as long as the user takes; otherwise only what can be had
    // without a question. None while a store keeps its key locked: the
    // stores after it are not asked to stand in for it.
    std::shared_ptr<const SealingKey> KeyForSealing(bool mayAsk) const;
    // The same from the stores on this machine's own files only (the key
    // file): nothing to wait on.
    std::shared_ptr<const SealingKey> LocalKeyForSealing() const;
    // Every store's calls under way give up, and their prompts are withdrawn.
    void CancelQuestions() const;
    // `quietly`: only with a key that can be had without asking the user.
    OpenedPassword Unprotect(const QString& field, bool quietly = false) const;
    // Our sealed form: even hexadecimal, a tag of one of our stores, long
    // enough for the nonce and the authentication tag.
    bool IsSealedForm(const QString& field) const;

private:
    std::vector<std::unique_ptr<KeyStore>> m_stores;
};
