#pragma once

#include "settings/KeyStore.h"

#include <memory>

// The key as a secret of the desktop's Secret Service (the user's keyring),
// kept as hexadecimal text under an attribute of this program's own. Fails
// (no key) when no Secret Service answers or the user declines its prompt.
class SecretServiceKeyStore : public KeyStore {
public:
    SecretServiceKeyStore();
    ~SecretServiceKeyStore() override;

    char tag() const override { return kSecretServiceTag; }
    // Unlocks a locked collection that holds the key: the desktop's own
    // unlock prompt, answered when the user answers.
    std::optional<SecretKey> loadKey() const override;
    // Reads the secret of an unlocked keyring only: never prompts.
    std::optional<SecretKey> loadKeyQuietly() const override;
    std::optional<SecretKey> loadOrCreateKey() const override;
    // Looks without a prompt whether a locked collection holds the key.
    bool holdsLockedKey() const override;
    bool isLocal() const override { return false; }
    // Cancels the calls under way; an open prompt is withdrawn with the
    // Secret Service's Prompt.Dismiss.
    void CancelQuestions() const override;

private:
    enum class Question { Quietly, Unlock, UnlockOrCreate };
    struct Answer;
    // One call to the keyring, on a connection of its own, under the
    // cancellable of the calls under way.
    Answer Ask(Question question) const;

    class Calls;
    std::unique_ptr<Calls> m_calls;
};
