#pragma once

#include "settings/KeyStore.h"

#include <QString>

// The key as 32 bytes in a 0600 file in a 0700 folder of the user's own.
// A folder or file that is a link, is not the user's, or is not what it
// should be is refused rather than used. A key file of the user's own whose
// length is wrong (cut short) is set aside under another name when a new
// key is needed, never deleted; one of another owner is left alone.
class FileKeyStore : public KeyStore {
public:
    explicit FileKeyStore(QString folder);

    // $XDG_DATA_HOME/larkspur-mail-checker (default ~/.local/share/...).
    static QString DefaultFolder();

    char tag() const override { return kKeyFileTag; }
    std::optional<SecretKey> loadKey() const override;
    std::optional<SecretKey> loadOrCreateKey() const override;

    QString keyPath() const;

private:
    bool ensureFolder() const;
    // true when the key's place is free for a new key: empty, or its
    // unusable file moved aside.
    bool setAsideUnusableKey() const;

    QString m_folder;
};
