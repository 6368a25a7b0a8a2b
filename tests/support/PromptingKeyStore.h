#pragma once

#include "settings/KeyStore.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

// A keyring whose every question waits on a prompt that the test answers,
// declines, or leaves open; withdrawing the questions (the program's end)
// dismisses the prompt. Not on this machine's files.
class PromptingKeyStore : public KeyStore {
public:
    struct Prompt {
        std::mutex mutex;
        std::condition_variable changed;
        enum State { Open, Answered, Declined, Dismissed } state = Open;
        int asked = 0;      // questions put to the user
        int dismissed = 0;  // questions withdrawn while open

        void Set(State now)
        {
            std::lock_guard lock(mutex);
            state = now;
            changed.notify_all();
        }
        int Asked()
        {
            std::lock_guard lock(mutex);
            return asked;
        }
        int DismissedCount()
        {
            std::lock_guard lock(mutex);
            return dismissed;
        }
    };

    explicit PromptingKeyStore(std::shared_ptr<Prompt> prompt) : m_prompt(std::move(prompt)) {}

    char tag() const override { return kSecretServiceTag; }
    std::optional<SecretKey> loadKey() const override { return Ask(); }
    std::optional<SecretKey> loadKeyQuietly() const override
    {
        std::lock_guard lock(m_prompt->mutex);
        return m_prompt->state == Prompt::Answered ? Key() : std::nullopt;
    }
    std::optional<SecretKey> loadOrCreateKey() const override { return Ask(); }
    bool isLocal() const override { return false; }
    void CancelQuestions() const override
    {
        std::lock_guard lock(m_prompt->mutex);
        if (m_waiting > 0) {
            ++m_prompt->dismissed;
            m_prompt->state = Prompt::Dismissed;
            m_prompt->changed.notify_all();
        }
    }

private:
    static std::optional<SecretKey> Key()
    {
        SecretKey key;
        std::memset(key.data(), 0x3C, SecretKey::kSize);
        return key;
    }
    std::optional<SecretKey> Ask() const
    {
        std::unique_lock lock(m_prompt->mutex);
        if (m_prompt->state == Prompt::Answered)
            return Key();
        if (m_prompt->state != Prompt::Open)
            return std::nullopt;
        ++m_prompt->asked;
        ++m_waiting;
        m_prompt->changed.wait(lock, [this] { return m_prompt->state != Prompt::Open; });
        --m_waiting;
        const Prompt::State answer = m_prompt->state;
        // A declined prompt is asked again by the next question.
        if (answer == Prompt::Declined)
            m_prompt->state = Prompt::Open;
        return answer == Prompt::Answered ? Key() : std::nullopt;
    }

    std::shared_ptr<Prompt> m_prompt;
    mutable int m_waiting = 0;
};
