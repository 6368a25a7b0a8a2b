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

std::optional<SecretKey> KeyFromHex(const char* hex)
{
    SecretKey key;
    std::size_t length = 0;
    if (key.valid() && sodium_hex2bin(key.data(), SecretKey::kSize, hex, strlen(hex), nullptr, &length, nullptr) == 0
        && length == SecretKey::kSize)
        return key;
    return std::nullopt;
}

} // namespace

std::optional<SecretKey> SecretServiceKeyStore::loadKey() const
{
    GError* error = nullptr;
    gchar* hex = secret_password_lookup_sync(PasswordKeySchema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error)
        g_error_free(error);
    if (!hex)
        return std::nullopt;
    std::optional<SecretKey> result = KeyFromHex(hex);
    secret_password_free(hex); // wipes the text
    return result;
}

std::optional<SecretKey> SecretServiceKeyStore::loadKeyQuietly() const
{
    GHashTable* attributes = secret_attributes_build(PasswordKeySchema(), "purpose", kPurpose, nullptr);
    GError* error = nullptr;
    // Without SECRET_SEARCH_UNLOCK a locked keyring stays locked: no prompt,
    // and no secret loaded from it.
    GList* items = secret_service_search_sync(nullptr, PasswordKeySchema(), attributes, SECRET_SEARCH_LOAD_SECRETS,
                                              nullptr, &error);
    g_hash_table_unref(attributes);
    if (error)
        g_error_free(error);
    for (GList* item = items; item; item = item->next) {
        SecretValue* value = secret_item_get_secret(SECRET_ITEM(item->data));
        if (!value)
            continue;
        const gchar* hex = secret_value_get_text(value);
        std::optional<SecretKey> key = hex ? KeyFromHex(hex) : std::nullopt;
        secret_value_unref(value);  // wipes the text
        if (key) {
            g_list_free_full(items, g_object_unref);
            return key;
        }
    }
    g_list_free_full(items, g_object_unref);
    return std::nullopt;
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
