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
    // prompt) and wait for the answer as long as the user takes.
    virtual std::optional<SecretKey> loadKey() const = 0;
    // The key only if it can be had without asking the user: for looking
    // again, in the background, whether a locked store has been opened.
    virtual std::optional<SecretKey> loadKeyQuietly() const { return loadKey(); }
    // The key, made and kept first if the store holds none yet. May ask the
    // user as loadKey does (and a keyring that has no collection yet asks
    // for a new one's password); a store that holds a key it cannot give
    // now (locked, the user said no) makes none.
    virtual std::optional<SecretKey> loadOrCreateKey() const = 0;
    // Whether the store keeps a key that it gives only once the user has
    // opened it (a locked keyring), asked without a question to the user.
    // Such a key is never replaced by another store's.
    virtual bool holdsLockedKey() const { return false; }
    // Whether the store answers from this machine's own files, without a
    // service or the user to wait on.
    virtual bool isLocal() const { return true; }
    // Calls under way give up at once, without a key, and a question still
    // before the user (a prompt) is withdrawn. Later calls ask again.
    virtual void CancelQuestions() const { }
};
