#include "settings/FileKeyStore.h"
#include "settings/PasswordProtector.h"
#include "settings/SecretServiceKeyStore.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>

namespace {

// A store that answers from memory, or not at all.
class MemoryKeyStore : public KeyStore {
public:
    MemoryKeyStore(char tag, bool answers, unsigned char fill = 0x5A)
        : m_tag(tag), m_answers(answers), m_fill(fill) {}
    char tag() const override { return m_tag; }
    std::optional<SecretKey> loadKey() const override
    {
        if (!m_answers)
            return std::nullopt;
        SecretKey key;
        std::memset(key.data(), m_fill, SecretKey::kSize);
        return key;
    }
    std::optional<SecretKey> loadOrCreateKey() const override { return loadKey(); }

private:
    char m_tag;
    bool m_answers;
    unsigned char m_fill;
};

PasswordProtector FileProtector(const QString& folder)
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<FileKeyStore>(folder));
    return PasswordProtector(std::move(stores));
}

QString FlipOneByte(QString hex, int index)
{
    const int value = hex.mid(index * 2, 2).toInt(nullptr, 16) ^ 0x01;
    return hex.replace(index * 2, 2, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
}

mode_t ModeOf(const QString& path)
{
    struct stat info {};
    lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

} // namespace

class TestPasswordProtector : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void sealedFormIsUpperHexAndFresh();
    void notSealedReadsAsPlain_data();
    void notSealedReadsAsPlain();
    void keyFileIsPrivate();
    void plantedKeyLinkIsRefused();
    void sealedFormNamesItsStore();
    void noStoreSavesNothing();
    void secretServiceStore();
};

void TestPasswordProtector::roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("simple") << "hunter2";
    QTest::newRow("commas") << "a,b,,c,";
    QTest::newRow("non-ASCII") << QStringLiteral("p\u00e4ss\u20ac\U0001F511");
    QTest::newRow("one character") << "x";
    QTest::newRow("long") << QString(500, QLatin1Char('k'));
}

void TestPasswordProtector::roundTrip()
{
    QFETCH(QString, password);
    QTemporaryDir dir;
    const PasswordProtector protector = FileProtector(dir.filePath("keys"));
    const QString sealed = protector.Protect(password);
    QVERIFY(!sealed.isEmpty());
    QVERIFY(!sealed.contains(QLatin1Char(',')));
    QCOMPARE(protector.Unprotect(sealed), password);
    // A later run with a fresh protector reads the same key.
    QCOMPARE(FileProtector(dir.filePath("keys")).Unprotect(sealed), password);
}

void TestPasswordProtector::sealedFormIsUpperHexAndFresh()
{
    QTemporaryDir dir;
    const PasswordProtector protector = FileProtector(dir.path());
    const QString first = protector.Protect("secret");
    QVERIFY(QRegularExpression("^([0-9A-F]{2})+$").match(first).hasMatch());
    // A new nonce for every write.
    QVERIFY(protector.Protect("secret") != first);
    QVERIFY(!first.contains(QString::fromLatin1(QByteArray("secret").toHex()), Qt::CaseInsensitive));
}

void TestPasswordProtector::notSealedReadsAsPlain_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("fromAnotherKey");

    QTest::newRow("plain word") << "hunter2" << false;
    QTest::newRow("odd number of hex digits") << "ABC" << false;
    QTest::newRow("even but not hex") << "ABCG" << false;
    QTest::newRow("hex too short to be sealed") << "46AB" << false;
    QTest::newRow("unknown store tag") << (QStringLiteral("58") + QString(80, QLatin1Char('0'))) << false;
    QTest::newRow("sealed under another key") << QString() << true;
}

void TestPasswordProtector::notSealedReadsAsPlain()
{
    QFETCH(QString, field);
    QFETCH(bool, fromAnotherKey);
    QTemporaryDir dir;
    if (fromAnotherKey)
        field = FileProtector(dir.filePath("other")).Protect("secret");
    QCOMPARE(FileProtector(dir.filePath("mine")).Unprotect(field), field);
}

void TestPasswordProtector::keyFileIsPrivate()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("data/larkspur-mail-checker");
    const PasswordProtector protector = FileProtector(folder);
    const QString sealed = protector.Protect("secret");
    QCOMPARE(ModeOf(folder), mode_t(0700));
    QCOMPARE(ModeOf(folder + "/password.key"), mode_t(0600));
    QCOMPARE(QFileInfo(folder + "/password.key").size(), qint64(SecretKey::kSize));

    // Every byte of the sealed form is checked: a change anywhere fails the
    // seal and the field is taken as it stands.
    const int bytes = int(sealed.size() / 2);
    for (int index : {0, 1, 24, 25, bytes - 1}) {
        const QString changed = FlipOneByte(sealed, index);
        QCOMPARE(protector.Unprotect(changed), changed);
    }
}

void TestPasswordProtector::plantedKeyLinkIsRefused()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("keys");
    QVERIFY(QDir().mkpath(folder));
    QFile planted(dir.filePath("known.key"));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write(QByteArray(32, 'A'));
    planted.close();
    QVERIFY(QFile::link(planted.fileName(), folder + "/password.key"));

    // A key someone else chose is never used; nothing is sealed then.
    QVERIFY(FileProtector(folder).Protect("secret").isEmpty());
    QVERIFY(QFileInfo(folder + "/password.key").isSymLink());
}

void TestPasswordProtector::sealedFormNamesItsStore()
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<KeyStore>> before;
    before.push_back(std::make_unique<MemoryKeyStore>('S', false));
    before.push_back(std::make_unique<FileKeyStore>(dir.path()));
    const QString sealed = PasswordProtector(std::move(before)).Protect("secret");
    QVERIFY(sealed.startsWith(QStringLiteral("46"))); // 'F'

    // The keyring answers on a later run: the file's key still opens it.
    std::vector<std::unique_ptr<KeyStore>> after;
    after.push_back(std::make_unique<MemoryKeyStore>('S', true));
    after.push_back(std::make_unique<FileKeyStore>(dir.path()));
    QCOMPARE(PasswordProtector(std::move(after)).Unprotect(sealed), QStringLiteral("secret"));
}

void TestPasswordProtector::noStoreSavesNothing()
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<MemoryKeyStore>('S', false));
    QVERIFY(PasswordProtector(std::move(stores)).Protect("secret").isEmpty());
}

void TestPasswordProtector::secretServiceStore()
{
    // Run with a keyring by tests/with-keyring.sh, which sets this variable.
    if (qEnvironmentVariableIsEmpty("LARKSPUR_TEST_KEYRING"))
        QSKIP("no Secret Service started for this run");
    const SecretServiceKeyStore store;
    const std::optional<SecretKey> made = store.loadOrCreateKey();
    QVERIFY(made);
    const std::optional<SecretKey> loaded = store.loadKey();
    QVERIFY(loaded);
    QCOMPARE(std::memcmp(made->data(), loaded->data(), SecretKey::kSize), 0);

    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<SecretServiceKeyStore>());
    const PasswordProtector protector(std::move(stores));
    const QString sealed = protector.Protect("secret,with,commas");
    QVERIFY(sealed.startsWith(QStringLiteral("53"))); // 'S'
    QCOMPARE(protector.Unprotect(sealed), QStringLiteral("secret,with,commas"));
}

QTEST_GUILESS_MAIN(TestPasswordProtector)
#include "tst_password_protector.moc"
