/*
 * Seals passwords with libsodium's secretbox under the first key a store gives, and opens them by
 * asking only the store whose tag the sealed text carries. The bytes are the tag, a random nonce
 * and the authenticated ciphertext, written as upper-case hex. IsSealedForm tells plain from
 * sealed by shape and tag alone. Keys go out as shared SealingKey values, so a key that opened a
 * field can seal again without asking a store.
 */
#include "PasswordProtector.h"

#include "settings/FileKeyStore.h"
#include "settings/SecretServiceKeyStore.h"

#include <sodium.h>

#include <algorithm>

namespace {

// With a 24-byte nonce this is 25 bytes; the 16-byte MAC comes inside the ciphertext.
constexpr std::size_t kHeaderSize = 1 + crypto_secretbox_NONCEBYTES;

// Wipes a byte array that held plain text before it goes.
struct WipeOnExit {
    QByteArray& bytes;
    // Runs on every return, the early ones too, so plain text is zeroed whether or not sealing or
    // opening succeeded.
    ~WipeOnExit() { sodium_memzero(bytes.data(), std::size_t(bytes.size())); }
};

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

}  // namespace

PasswordProtector::PasswordProtector(std::vector<std::unique_ptr<KeyStore>> stores)
    : m_stores(std::move(stores))
{
}

std::shared_ptr<const PasswordProtector> PasswordProtector::ForCurrentUser()
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<SecretServiceKeyStore>());
    stores.push_back(std::make_unique<FileKeyStore>(FileKeyStore::DefaultFolder()));
    return std::make_shared<const PasswordProtector>(std::move(stores));
}

QString PasswordProtector::Protect(const QString& password) const
{
    const std::shared_ptr<const SealingKey> key = KeyForSealing(true);
    return key ? ProtectWith(*key, password) : QString();
}

QString PasswordProtector::ProtectWith(const SealingKey& key, const QString& password)
{
    // Initialisation must succeed before randombytes and secretbox; failing gives the same empty
    // result as having no key.
    if (sodium_init() < 0)
        return {};
    QByteArray plain = password.toUtf8();
    WipeOnExit wipePlain{plain};
    QByteArray blob(qsizetype(kHeaderSize + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(blob.data());
    out[0] = static_cast<unsigned char>(key.tag);
    randombytes_buf(out + 1, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + kHeaderSize, reinterpret_cast<const unsigned char*>(plain.constData()),
                          std::size_t(plain.size()), out + 1, key.key.data());
    // An 8-byte password gives 25 + 16 + 8 = 49 bytes, which is 98 hex characters.
    return QString::fromLatin1(blob.toHex().toUpper());
}

std::shared_ptr<const SealingKey> PasswordProtector::KeyForSealing(bool mayAsk) const
{
    for (const auto& store : m_stores) {
        // A local store is always allowed to make a key, since nothing waits on it; otherwise,
        // without mayAsk, only a key that can be had without a question is taken.
        std::optional<SecretKey> key = mayAsk || store->isLocal() ? store->loadOrCreateKey() : store->loadKeyQuietly();
        if (key)
            return std::make_shared<const SealingKey>(SealingKey{store->tag(), std::move(*key)});
        // The key the passwords are sealed with stays the one kept locked:
        // a key file made beside it would take its place for the next save.
        if (store->holdsLockedKey())
            return nullptr;
    }
    return nullptr;
}

std::shared_ptr<const SealingKey> PasswordProtector::LocalKeyForSealing() const
{
    for (const auto& store : m_stores) {
        if (!store->isLocal())
            continue;
        if (std::optional<SecretKey> key = store->loadOrCreateKey())
            return std::make_shared<const SealingKey>(SealingKey{store->tag(), std::move(*key)});
    }
    return nullptr;
}

void PasswordProtector::CancelQuestions() const
{
    for (const auto& store : m_stores)
        store->CancelQuestions();
}

bool PasswordProtector::IsSealedForm(const QString& field) const
{
    // Odd length or any non-hex character means plain text.
    if (field.size() % 2 != 0 || !std::all_of(field.begin(), field.end(), IsHexDigit))
        return false;
    // An empty password seals to exactly this minimum of 41 bytes.
    if (std::size_t(field.size() / 2) < kHeaderSize + crypto_secretbox_MACBYTES)
        return false;
    const char tag = char(QByteArray::fromHex(field.left(2).toLatin1()).at(0));
    // Both program tags count even where their store is absent, so such a field reads as Locked
    // rather than Plain.
    return tag == kSecretServiceTag || tag == kKeyFileTag
        || std::any_of(m_stores.begin(), m_stores.end(), [tag](const auto& store) { return store->tag() == tag; });
}

OpenedPassword PasswordProtector::Unprotect(const QString& field, bool quietly) const
{
    if (!IsSealedForm(field))
        return {OpenedPassword::Plain, field, nullptr};
    const QByteArray blob = QByteArray::fromHex(field.toLatin1());
    if (sodium_init() < 0)
        return {OpenedPassword::Locked, {}, nullptr};

    const auto* in = reinterpret_cast<const unsigned char*>(blob.constData());
    for (const auto& store : m_stores) {
        // Only the store with the field's tag is asked.
        if (store->tag() != char(in[0]))
            continue;
        std::optional<SecretKey> key = quietly ? store->loadKeyQuietly() : store->loadKey();
        if (!key)
            return {OpenedPassword::Locked, {}, nullptr};
        // IsSealedForm has already ensured that this length is at least zero.
        QByteArray plain(blob.size() - qsizetype(kHeaderSize + crypto_secretbox_MACBYTES), '\0');
        WipeOnExit wipePlain{plain};
        // A failed check, for example under a replaced key file, is also Locked, so the field is
        // kept and never taken as plain text.
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + kHeaderSize,
                                       std::size_t(blob.size()) - kHeaderSize, in + 1, key->data())
            != 0)
            return {OpenedPassword::Locked, {}, nullptr};
        return {OpenedPassword::Opened, QString::fromUtf8(plain),
                std::make_shared<const SealingKey>(SealingKey{store->tag(), std::move(*key)})};
    }
    // No store here carries the field's tag.
    return {OpenedPassword::Locked, {}, nullptr};
}
