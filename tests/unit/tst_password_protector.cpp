#include "settings/FileKeyStore.h"
#include "settings/PasswordProtector.h"
#include "settings/SecretServiceKeyStore.h"
#include "support/MemoryKeyStore.h"
#include "support/PromptingKeyStore.h"
#include "support/SealedField.h"

#include <QTemporaryDir>
#include <QDir>
#include <QStandardPaths>
#include <unistd.h>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>

namespace {

PasswordProtector FileProtector(const QString& folder)
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<FileKeyStore>(folder));
    return PasswordProtector(std::move(stores));
}

// A keyring that holds a key in a collection still locked: it gives the key
// only after its unlock prompt, which the user has not answered.
class LockedKeyringStore : public KeyStore {
public:
    char tag() const override { return kSecretServiceTag; }
    std::optional<SecretKey> loadKey() const override { return std::nullopt; }
    std::optional<SecretKey> loadOrCreateKey() const override { return std::nullopt; }
    bool holdsLockedKey() const override { return true; }
    bool isLocal() const override { return false; }
};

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
    void sealedButUnopenableIsLocked_data();
    void sealedButUnopenableIsLocked();
    void keyFileIsPrivate();
    void plantedKeyLinkIsRefused();
    void sealedFormNamesItsStore();
    void noStoreSavesNothing();
    void keyringKeyKeptLockedIsNotReplaced_data();
    void keyringKeyKeptLockedIsNotReplaced();
    void keyringSealsBeforeTheKeyFile_data();
    void keyringSealsBeforeTheKeyFile();
    void unusableKeyFile_data();
    void unusableKeyFile();
    void secretServiceStore();
    void currentUserSealsWithTheKeyring();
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
    QCOMPARE(protector.Unprotect(sealed).password, password);
    // A later run with a fresh protector reads the same key.
    QCOMPARE(FileProtector(dir.filePath("keys")).Unprotect(sealed).password, password);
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

    QTest::newRow("plain word") << "hunter2";
    QTest::newRow("odd number of hex digits") << "ABC";
    QTest::newRow("even but not hex") << "ABCG";
    QTest::newRow("hex too short to be sealed") << "46AB";
    QTest::newRow("unknown store tag") << (QStringLiteral("58") + QString(80, QLatin1Char('0')));
}

void TestPasswordProtector::notSealedReadsAsPlain()
{
    QFETCH(QString, field);
    QTemporaryDir dir;
    const PasswordProtector protector = FileProtector(dir.filePath("mine"));
    QVERIFY(!protector.IsSealedForm(field));
    const OpenedPassword opened = protector.Unprotect(field);
    QCOMPARE(opened.outcome, OpenedPassword::Plain);
    QCOMPARE(opened.password, field);
}

// Our sealed form that cannot be opened now is never plain text: it stays
// locked, so that it can be kept and opened on a later run.
void TestPasswordProtector::sealedButUnopenableIsLocked_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("sealed under another key") << "other key";
    QTest::newRow("one byte of the box changed") << "corrupt";
    QTest::newRow("store answers no key") << "store absent";
    QTest::newRow("key file missing") << "key file gone";
}

void TestPasswordProtector::sealedButUnopenableIsLocked()
{
    QFETCH(QString, situation);
    QTemporaryDir dir;
    const QString mine = dir.filePath("mine");
    QString field = FileProtector(mine).Protect("secret");
    std::vector<std::unique_ptr<KeyStore>> stores;
    if (situation == "other key") {
        field = FileProtector(dir.filePath("other")).Protect("secret");
        stores.push_back(std::make_unique<FileKeyStore>(mine));
    } else if (situation == "corrupt") {
        field = FlipOneByte(field, 30);
        stores.push_back(std::make_unique<FileKeyStore>(mine));
    } else if (situation == "store absent") {
        stores.push_back(std::make_unique<MemoryKeyStore>('F', false));
    } else {
        QVERIFY(QFile::remove(mine + "/password.key"));
        stores.push_back(std::make_unique<FileKeyStore>(mine));
    }
    const PasswordProtector protector(std::move(stores));
    QVERIFY(protector.IsSealedForm(field));
    const OpenedPassword opened = protector.Unprotect(field);
    QCOMPARE(opened.outcome, OpenedPassword::Locked);
    QVERIFY(opened.password.isEmpty());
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
    // seal. A changed store tag is no longer our form; any other change
    // leaves a sealed form that does not open.
    const int bytes = int(sealed.size() / 2);
    QCOMPARE(protector.Unprotect(FlipOneByte(sealed, 0)).outcome, OpenedPassword::Plain);
    for (int index : {1, 24, 25, bytes - 1}) {
        const OpenedPassword opened = protector.Unprotect(FlipOneByte(sealed, index));
        QCOMPARE(opened.outcome, OpenedPassword::Locked);
        QVERIFY(opened.password.isEmpty());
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
    QCOMPARE(PasswordProtector(std::move(after)).Unprotect(sealed).password, QStringLiteral("secret"));
}

void TestPasswordProtector::noStoreSavesNothing()
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<MemoryKeyStore>('S', false));
    QVERIFY(PasswordProtector(std::move(stores)).Protect("secret").isEmpty());
}

void TestPasswordProtector::keyringKeyKeptLockedIsNotReplaced_data()
{
    QTest::addColumn<bool>("keyringLocked");  // otherwise the keyring holds no key at all
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<char>("sealedBy");       // 0: no key for sealing
    QTest::newRow("locked, asked") << true << true << char(0);
    QTest::newRow("locked, quietly") << true << false << char(0);
    QTest::newRow("no key there, asked") << false << true << kKeyFileTag;
    QTest::newRow("no key there, quietly") << false << false << kKeyFileTag;
}

// While the keyring keeps the key locked, the key file does not stand in
// for it: a key file made then would seal the next save, and the key in
// the keyring would be left behind for good.
void TestPasswordProtector::keyringKeyKeptLockedIsNotReplaced()
{
    QFETCH(bool, keyringLocked);
    QFETCH(bool, mayAsk);
    QFETCH(char, sealedBy);
    QTemporaryDir dir;
    std::vector<std::unique_ptr<KeyStore>> stores;
    if (keyringLocked)
        stores.push_back(std::make_unique<LockedKeyringStore>());
    else
        stores.push_back(std::make_unique<MemoryKeyStore>(kSecretServiceTag, false));
    stores.push_back(std::make_unique<FileKeyStore>(dir.path()));
    const std::shared_ptr<const SealingKey> key = PasswordProtector(std::move(stores)).KeyForSealing(mayAsk);
    QCOMPARE(key ? key->tag : char(0), sealedBy);
    QCOMPARE(QFile::exists(dir.filePath("password.key")), sealedBy == kKeyFileTag);
}

void TestPasswordProtector::keyringSealsBeforeTheKeyFile_data()
{
    QTest::addColumn<QString>("asked");  // "may ask", "quietly", "local only"
    QTest::addColumn<char>("sealedBy");
    QTest::newRow("may ask the user") << "may ask" << kSecretServiceTag;
    QTest::newRow("quietly") << "quietly" << kSecretServiceTag;
    // Where nothing may be waited on (the program's end), the key file.
    QTest::newRow("this machine's files only") << "local only" << kKeyFileTag;
}

// An open keyring keeps the key that seals: a key file is made only where
// the program may not wait for the keyring, never beside an open one.
void TestPasswordProtector::keyringSealsBeforeTheKeyFile()
{
    QFETCH(QString, asked);
    QFETCH(char, sealedBy);
    QTemporaryDir dir;
    auto prompt = std::make_shared<PromptingKeyStore::Prompt>();
    prompt->state = PromptingKeyStore::Prompt::Answered;  // open: no question waits
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<PromptingKeyStore>(prompt));
    stores.push_back(std::make_unique<FileKeyStore>(dir.path()));
    const PasswordProtector protector(std::move(stores));
    const std::shared_ptr<const SealingKey> key = asked == "local only" ? protector.LocalKeyForSealing()
                                                                        : protector.KeyForSealing(asked == "may ask");
    QVERIFY(key);
    QCOMPARE(key->tag, sealedBy);
    QCOMPARE(QFile::exists(dir.filePath("password.key")), sealedBy == kKeyFileTag);
    const QString sealed = PasswordProtector::ProtectWith(*key, "secret");
    QCOMPARE(protector.Unprotect(sealed).password, QStringLiteral("secret"));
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
    // An unlocked keyring gives the key without a prompt too.
    const std::optional<SecretKey> quiet = store.loadKeyQuietly();
    QVERIFY(quiet);
    QCOMPARE(std::memcmp(made->data(), quiet->data(), SecretKey::kSize), 0);

    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<SecretServiceKeyStore>());
    const PasswordProtector protector(std::move(stores));
    const QString sealed = protector.Protect("secret,with,commas");
    QVERIFY(sealed.startsWith(QStringLiteral("53"))); // 'S'
    QCOMPARE(protector.Unprotect(sealed).password, QStringLiteral("secret,with,commas"));
}

void TestPasswordProtector::unusableKeyFile_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("sealed");     // a new password can be sealed
    QTest::addColumn<bool>("setAside");   // the old file is kept under another name
    QTest::newRow("missing") << "missing" << true << false;
    QTest::newRow("cut to 16 bytes") << "truncated" << true << true;
    QTest::newRow("empty") << "empty" << true << true;
    QTest::newRow("another owner's") << "foreign" << false << false;
    QTest::newRow("a folder in its place") << "folder" << false << false;
}

// A key file that cannot be used is never deleted: one of the user's own
// is set aside and a new key made; one of another owner, or no file at
// all, is left as it is and nothing is sealed.
void TestPasswordProtector::unusableKeyFile()
{
    QFETCH(QString, state);
    QFETCH(bool, sealed);
    QFETCH(bool, setAside);
    QTemporaryDir dir;
    const QString folder = dir.filePath("keys");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString keyPath = folder + "/password.key";
    const QByteArray oldBytes(state == "truncated" ? 16 : 0, 'k');
    if (state == "truncated" || state == "empty" || state == "foreign") {
        QFile file(keyPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(state == "foreign" ? QByteArray(32, 'f') : oldBytes);
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    if (state == "foreign") {
        if (geteuid() != 0)
            QSKIP("only the superuser can give a file to another owner");
        QCOMPARE(chown(QFile::encodeName(keyPath).constData(), 65534, 65534), 0);
    }
    if (state == "folder")
        QVERIFY(QDir().mkpath(keyPath));

    const PasswordProtector protector = FileProtector(folder);
    const QString field = protector.Protect("secret");
    QCOMPARE(!field.isEmpty(), sealed);
    if (sealed)
        QCOMPARE(protector.Unprotect(field).password, QStringLiteral("secret"));
    QFile aside(keyPath + ".unusable-1");
    QCOMPARE(aside.exists(), setAside);
    if (setAside) {
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), oldBytes);
    }
    if (state == "foreign") {
        QFile key(keyPath);
        QVERIFY(key.open(QIODevice::ReadOnly));
        QCOMPARE(key.readAll(), QByteArray(32, 'f'));
    }
}

// The program's own stores, as a user's run makes them: with a keyring up,
// the keyring's key seals and no key file is made.
void TestPasswordProtector::currentUserSealsWithTheKeyring()
{
    // Run with a keyring by tests/with-keyring.sh, which sets this variable.
    if (qEnvironmentVariableIsEmpty("LARKSPUR_TEST_KEYRING"))
        QSKIP("no Secret Service started for this run");
    QStandardPaths::setTestModeEnabled(true);
    QDir keyFolder(FileKeyStore::DefaultFolder());
    keyFolder.removeRecursively();
    const std::shared_ptr<const SealingKey> key = PasswordProtector::ForCurrentUser()->KeyForSealing(true);
    const bool keyFileMade = keyFolder.exists(QStringLiteral("password.key"));
    keyFolder.removeRecursively();
    QVERIFY(key);
    QCOMPARE(key->tag, kSecretServiceTag);
    QVERIFY(!keyFileMade);
}

QTEST_GUILESS_MAIN(TestPasswordProtector)
#include "tst_password_protector.moc"
