#pragma once

#include "settings/KeyStore.h"

#include <QString>

// The key as 32 bytes in a 0600 file in a 0700 folder of the user's own.
// A folder or file that is a link, is not the user's, or is not what it
// should be is refused rather than used.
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

    QString m_folder;
};
