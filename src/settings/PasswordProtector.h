#pragma once

#include "settings/KeyStore.h"

#include <QString>
#include <memory>
#include <vector>

// Seals the saved password for config.dat and opens it again. The sealed
// form is upper-case hexadecimal of: the tag of the store whose key sealed
// it, a random nonce, and the secretbox of the password's UTF-8 bytes. Text
// that is not such a form, or does not open under its store's key, is taken
// as the password in plain text (older files held it so).
class PasswordProtector {
public:
    // Stores in order of preference for sealing; any of them may open.
    explicit PasswordProtector(std::vector<std::unique_ptr<KeyStore>> stores);

    // The Secret Service where one answers, else the key file.
    static std::shared_ptr<const PasswordProtector> ForCurrentUser();

    // The sealed form; empty when no store could give a key (the password
    // is then not saved rather than saved in the clear).
    QString Protect(const QString& password) const;
    QString Unprotect(const QString& field) const;

private:
    std::vector<std::unique_ptr<KeyStore>> m_stores;
};
