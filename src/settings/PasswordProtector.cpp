#include "PasswordProtector.h"

#include "settings/FileKeyStore.h"
#include "settings/SecretServiceKeyStore.h"

#include <sodium.h>

#include <algorithm>

namespace {

constexpr std::size_t kHeaderSize = 1 + crypto_secretbox_NONCEBYTES;

// Wipes a byte array that held plain text before it goes.
struct WipeOnExit {
    QByteArray& bytes;
    ~WipeOnExit() { sodium_memzero(bytes.data(), std::size_t(bytes.size())); }
};

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

} // namespace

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
    if (sodium_init() < 0)
        return {};
    for (const auto& store : m_stores) {
        const std::optional<SecretKey> key = store->loadOrCreateKey();
        if (!key)
            continue;
        QByteArray plain = password.toUtf8();
        WipeOnExit wipePlain{plain};
        QByteArray blob(qsizetype(kHeaderSize + crypto_secretbox_MACBYTES) + plain.size(), '\0');
        auto* out = reinterpret_cast<unsigned char*>(blob.data());
        out[0] = static_cast<unsigned char>(store->tag());
        randombytes_buf(out + 1, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(out + kHeaderSize, reinterpret_cast<const unsigned char*>(plain.constData()),
                              std::size_t(plain.size()), out + 1, key->data());
        return QString::fromLatin1(blob.toHex().toUpper());
    }
    return {};
}

QString PasswordProtector::Unprotect(const QString& field) const
{
    const QByteArray hex = field.toLatin1();
    const bool isHex = field.size() % 2 == 0 && std::all_of(field.begin(), field.end(), IsHexDigit);
    const QByteArray blob = QByteArray::fromHex(hex);
    if (!isHex || std::size_t(blob.size()) < kHeaderSize + crypto_secretbox_MACBYTES || sodium_init() < 0)
        return field;

    const auto* in = reinterpret_cast<const unsigned char*>(blob.constData());
    for (const auto& store : m_stores) {
        if (store->tag() != char(in[0]))
            continue;
        const std::optional<SecretKey> key = store->loadKey();
        if (!key)
            return field;
        QByteArray plain(blob.size() - qsizetype(kHeaderSize + crypto_secretbox_MACBYTES), '\0');
        WipeOnExit wipePlain{plain};
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + kHeaderSize,
                                       std::size_t(blob.size()) - kHeaderSize, in + 1, key->data()) != 0)
            return field;
        return QString::fromUtf8(plain);
    }
    return field;
}
