#pragma once

#include "settings/SecretKey.h"

#include <optional>

// The tags of the program's stores, as sealed passwords carry them. A field
// with one of these is the program's sealed form whether or not its store
// can be reached now.
inline constexpr char kSecretServiceTag = 'S';
inline constexpr char kKeyFileTag = 'F';

// A place that keeps the user's password key. Each store has its own tag,
// which the sealed password carries so that opening it asks that store only.
class KeyStore {
public:
    virtual ~KeyStore() = default;
    virtual char tag() const = 0;
    // The key if the store holds one. May ask the user (a keyring's unlock
    // prompt).
    virtual std::optional<SecretKey> loadKey() const = 0;
    // The key only if it can be had without asking the user: for looking
    // again, in the background, whether a locked store has been opened.
    virtual std::optional<SecretKey> loadKeyQuietly() const { return loadKey(); }
    // The key, made and kept first if the store holds none yet.
    virtual std::optional<SecretKey> loadOrCreateKey() const = 0;
};
