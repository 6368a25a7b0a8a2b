#pragma once

#include "settings/SecretKey.h"

#include <optional>

// A place that keeps the user's password key. Each store has its own tag,
// which the sealed password carries so that opening it asks that store only.
class KeyStore {
public:
    virtual ~KeyStore() = default;
    virtual char tag() const = 0;
    // The key if the store holds one.
    virtual std::optional<SecretKey> loadKey() const = 0;
    // The key, made and kept first if the store holds none yet.
    virtual std::optional<SecretKey> loadOrCreateKey() const = 0;
};
