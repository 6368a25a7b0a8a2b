// libsecret first: its GLib headers use names that Qt defines as macros.
#include <libsecret/secret.h>

#include "SecretServiceKeyStore.h"

#include <sodium.h>

namespace {

const SecretSchema* PasswordKeySchema()
{
    static const SecretSchema schema = {
        "org.larkspur.MailChecker.PasswordKey",
        SECRET_SCHEMA_NONE,
        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

const char kPurpose[] = "config.dat password";

} // namespace

std::optional<SecretKey> SecretServiceKeyStore::loadKey() const
{
    GError* error = nullptr;
    gchar* hex = secret_password_lookup_sync(PasswordKeySchema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error)
        g_error_free(error);
    if (!hex)
        return std::nullopt;
    std::optional<SecretKey> result;
    SecretKey key;
    std::size_t length = 0;
    if (key.valid()
        && sodium_hex2bin(key.data(), SecretKey::kSize, hex, strlen(hex), nullptr, &length, nullptr) == 0
        && length == SecretKey::kSize)
        result.emplace(std::move(key));
    secret_password_free(hex); // wipes the text
    return result;
}

std::optional<SecretKey> SecretServiceKeyStore::loadOrCreateKey() const
{
    if (std::optional<SecretKey> existing = loadKey())
        return existing;
    SecretKey key = SecretKey::Random();
    if (!key.valid())
        return std::nullopt;
    char hex[SecretKey::kSize * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, key.data(), SecretKey::kSize);
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(PasswordKeySchema(), SECRET_COLLECTION_DEFAULT,
                                                       "Larkspur Mail Checker password key", hex, nullptr, &error,
                                                       "purpose", kPurpose, nullptr);
    sodium_memzero(hex, sizeof hex);
    if (error)
        g_error_free(error);
    if (!stored)
        return std::nullopt;
    return key;
}
