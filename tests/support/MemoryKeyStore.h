#pragma once

#include "settings/KeyStore.h"

#include <atomic>
#include <cstring>
#include <memory>

// A key store that answers from memory, or not at all; whether it answers
// can change while a window uses it (a keyring that comes up late).
class MemoryKeyStore : public KeyStore {
public:
    MemoryKeyStore(char tag, bool answers, unsigned char fill = 0x5A)
        : m_tag(tag), m_answers(std::make_shared<std::atomic_bool>(answers)), m_fill(fill) {}
    MemoryKeyStore(char tag, std::shared_ptr<std::atomic_bool> answers, unsigned char fill = 0x5A)
        : m_tag(tag), m_answers(std::move(answers)), m_fill(fill) {}

    char tag() const override { return m_tag; }
    std::optional<SecretKey> loadKey() const override
    {
        if (!*m_answers)
            return std::nullopt;
        SecretKey key;
        std::memset(key.data(), m_fill, SecretKey::kSize);
        return key;
    }
    std::optional<SecretKey> loadOrCreateKey() const override { return loadKey(); }

private:
    char m_tag;
    std::shared_ptr<std::atomic_bool> m_answers;
    unsigned char m_fill;
};
