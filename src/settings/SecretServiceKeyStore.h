#pragma once

#include "settings/KeyStore.h"

// The key as a secret of the desktop's Secret Service (the user's keyring),
// kept as hexadecimal text under an attribute of this program's own. Fails
// (no key) when no Secret Service answers.
class SecretServiceKeyStore : public KeyStore {
public:
    char tag() const override { return kSecretServiceTag; }
    std::optional<SecretKey> loadKey() const override;
    // Reads the secret of an unlocked keyring only: never prompts.
    std::optional<SecretKey> loadKeyQuietly() const override;
    std::optional<SecretKey> loadOrCreateKey() const override;
};
