/*
 * Holds the key in sodium_malloc memory, null when that fails; a move leaves the source null, and
 * Random fills only a valid key.
 */
#include "SecretKey.h"

#include <sodium.h>

SecretKey::SecretKey()
    : m_bytes(sodium_init() >= 0 ? static_cast<std::uint8_t*>(sodium_malloc(kSize)) : nullptr)
{
}

SecretKey::~SecretKey()
{
    sodium_free(m_bytes);  // wipes before it frees
}

SecretKey::SecretKey(SecretKey&& other) noexcept
    : m_bytes(other.m_bytes)
{
    other.m_bytes = nullptr;
}

SecretKey SecretKey::Random()
{
    SecretKey key;
    if (key.valid())
        randombytes_buf(key.data(), kSize);
    return key;
}
