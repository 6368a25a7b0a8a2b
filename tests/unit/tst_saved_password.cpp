#include "settings/SavedPassword.h"
#include "support/MemoryKeyStore.h"
#include "support/PromptingKeyStore.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

std::shared_ptr<const PasswordProtector> ProtectorOf(std::unique_ptr<KeyStore> store)
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::move(store));
    return std::make_shared<const PasswordProtector>(std::move(stores));
}

// The desktop's keyring, which prompts, then the key file.
std::shared_ptr<const PasswordProtector> KeyringThenFile(std::shared_ptr<PromptingKeyStore::Prompt> prompt,
                                                         bool fileAnswers = true)
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<PromptingKeyStore>(std::move(prompt)));
    stores.push_back(std::make_unique<MemoryKeyStore>('F', fileAnswers, 0x11));
    return std::make_shared<const PasswordProtector>(std::move(stores));
}

char TagOf(const QString& sealed)
{
    return char(QByteArray::fromHex(sealed.left(2).toLatin1()).at(0));
}

} // namespace

// Field 7 through a run, without a window: the key that comes late, soon,
// after the quiet retries are spent, or never, and what the end writes.
class TestSavedPassword : public QObject {
    Q_OBJECT

private slots:
    void keyComing_data();
    void keyComing();
    void changedPasswordWithoutAKeyKeepsTheField_data();
    void changedPasswordWithoutAKeyKeepsTheField();
    void plainFieldIsSealedOrKept();
    void keyForSealingIsHadBeforeTheEnd_data();
    void keyForSealingIsHadBeforeTheEnd();
    void unlockAskedByStart_data();
    void unlockAskedByStart();
    void promptLeftOpenIsWithdrawnAtTheEnd();
};

void TestSavedPassword::keyComing_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("opens");
    QTest::newRow("at once") << "at once" << true;
    QTest::newRow("during the quiet retries") << "retries" << true;
    QTest::newRow("unlocked after the retries are spent") << "unlocked later" << true;
    QTest::newRow("never") << "never" << false;
}

void TestSavedPassword::keyComing()
{
    QFETCH(QString, when);
    QFETCH(bool, opens);
    auto answers = std::make_shared<std::atomic_bool>(true);
    const auto protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', answers));
    const QString field = protector->Protect("hunter2");
    *answers = when == "at once";
    SavedPassword saved(protector, SavedPasswordTimings{20, 3, 3000});
    QSignalSpy opened(&saved, &SavedPassword::opened);
    QSignalSpy stillLocked(&saved, &SavedPassword::stillLocked);
    saved.Read(field);
    if (when == "retries") {
        QVERIFY(stillLocked.wait(2000));
        *answers = true;
    }
    if (when == "unlocked later" || when == "never") {
        // The first lookup and the three quiet retries, all in vain.
        QTRY_COMPARE(stillLocked.count(), 4);
        QTest::qWait(100);
        QCOMPARE(stillLocked.count(), 4);
        if (when == "unlocked later") {
            *answers = true;
            saved.OnKeyringChanged();  // the keyring's collection was unlocked
        }
    }
    QCOMPARE(opened.wait(500) || !opened.isEmpty(), opens);
    QCOMPARE(saved.isLocked(), !opens);
    QCOMPARE(saved.password(), opens ? QStringLiteral("hunter2") : QString());
    // Left alone, the box gives back the field as it was read.
    const SavedPassword::AtEnd end = saved.FieldAtEnd(saved.password(), false);
    QCOMPARE(end.field, field);
    QVERIFY(end.problem.isEmpty());
}

void TestSavedPassword::changedPasswordWithoutAKeyKeepsTheField_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("told");
    QTest::newRow("new password, no key: the old field stays") << "sealed" << "new" << true;
    QTest::newRow("first password, no key: nothing in the clear") << "" << "new" << true;
    QTest::newRow("cleared by the user") << "sealed" << "" << false;
}

void TestSavedPassword::changedPasswordWithoutAKeyKeepsTheField()
{
    QFETCH(QString, read);
    QFETCH(QString, box);
    QFETCH(bool, told);
    auto answers = std::make_shared<std::atomic_bool>(true);
    const auto protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', answers));
    const QString field = read == "sealed" ? protector->Protect("hunter2") : QString();
    *answers = false;
    SavedPassword saved(protector, SavedPasswordTimings{30000, 0, 200});
    saved.Read(field);
    if (told)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be sealed"));
    const SavedPassword::AtEnd end = saved.FieldAtEnd(box, true);
    QCOMPARE(end.field, box.isEmpty() ? QString() : field);
    QCOMPARE(!end.problem.isEmpty(), told);
}

// An older plain field (commas and all) is sealed at the end where a key
// can be had, and kept as it was where none can.
void TestSavedPassword::plainFieldIsSealedOrKept()
{
    auto answers = std::make_shared<std::atomic_bool>(true);
    const auto protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', answers));
    SavedPassword saved(protector);
    saved.Read("pa,ss");
    QCOMPARE(saved.password(), QStringLiteral("pa,ss"));
    const QString sealed = saved.FieldAtEnd("pa,ss", false).field;
    QCOMPARE(protector->Unprotect(sealed).password, QStringLiteral("pa,ss"));
    *answers = false;
    QCOMPARE(saved.FieldAtEnd("pa,ss", false).field, QStringLiteral("pa,ss"));
}

// The first save of a new user: the keyring asks for a new keyring's
// password when saving is turned on, and the user may take long to answer,
// say no, or leave the prompt open. The end never waits on it and never
// loses the typed password where the key file can hold a key.
void TestSavedPassword::keyForSealingIsHadBeforeTheEnd_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("fileAnswers");
    QTest::addColumn<char>("sealedBy");  // 0: not sealed
    QTest::newRow("answered after a while: the keyring's key") << "answered" << true << kSecretServiceTag;
    QTest::newRow("declined: the key file") << "declined" << true << kKeyFileTag;
    QTest::newRow("left open: the key file") << "open" << true << kKeyFileTag;
    QTest::newRow("left open, no key file either: told, nothing in the clear") << "open" << false << char(0);
}

void TestSavedPassword::keyForSealingIsHadBeforeTheEnd()
{
    QFETCH(QString, prompt);
    QFETCH(bool, fileAnswers);
    QFETCH(char, sealedBy);
    auto keyring = std::make_shared<PromptingKeyStore::Prompt>();
    const auto protector = KeyringThenFile(keyring, fileAnswers);
    SavedPassword saved(protector);
    saved.Read(QString());
    saved.PrepareSealing();
    QTRY_COMPARE(keyring->Asked(), 1);
    if (prompt == "answered") {
        QTest::qWait(300);  // the user reads the prompt
        keyring->Set(PromptingKeyStore::Prompt::Answered);
        QTRY_VERIFY(saved.hasSealingKey());
    } else if (prompt == "declined") {
        keyring->Set(PromptingKeyStore::Prompt::Declined);
        QTRY_VERIFY(saved.hasSealingKey());
        QCOMPARE(keyring->Asked(), 1);  // no second prompt for the same thing
    }
    if (!sealedBy)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be sealed"));
    QElapsedTimer atEnd;
    atEnd.start();
    const SavedPassword::AtEnd end = saved.FieldAtEnd("typed", true);
    QVERIFY2(atEnd.elapsed() < 1500, qPrintable(QString::number(atEnd.elapsed())));
    if (!sealedBy) {
        QVERIFY(end.field.isEmpty());
        QVERIFY(end.problem.contains("not saved in the clear"));
        return;
    }
    QVERIFY(end.problem.isEmpty());
    QCOMPARE(TagOf(end.field), sealedBy);
    QCOMPARE(protector->Unprotect(end.field).password, QStringLiteral("typed"));
    // A prompt still open at the end is withdrawn, not left on the desktop.
    QCOMPARE(keyring->DismissedCount(), prompt == "open" ? 1 : 0);
}

// Start with the saved password locked asks the keyring to unlock, and says
// how it went; a declined prompt is asked again by the next Start.
void TestSavedPassword::unlockAskedByStart_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("unlocked") << true;
    QTest::newRow("declined") << false;
}

void TestSavedPassword::unlockAskedByStart()
{
    QFETCH(bool, answered);
    auto keyring = std::make_shared<PromptingKeyStore::Prompt>();
    keyring->Set(PromptingKeyStore::Prompt::Answered);
    const auto protector = KeyringThenFile(keyring);
    const QString field = protector->Protect("hunter2");
    QCOMPARE(TagOf(field), kSecretServiceTag);
    keyring->Set(PromptingKeyStore::Prompt::Open);

    SavedPassword saved(protector, SavedPasswordTimings{30000, 0, 200});
    QSignalSpy opened(&saved, &SavedPassword::opened);
    QSignalSpy answers(&saved, &SavedPassword::unlockAnswered);
    saved.Read(field);
    // The run's start asks at once; the user says no.
    QTRY_COMPARE(keyring->Asked(), 1);
    keyring->Set(PromptingKeyStore::Prompt::Declined);
    QTRY_COMPARE(answers.count(), 1);
    QVERIFY(saved.isLocked());
    // Start asks again, with a prompt of its own.
    saved.Unlock();
    QTRY_COMPARE(keyring->Asked(), 2);
    keyring->Set(answered ? PromptingKeyStore::Prompt::Answered : PromptingKeyStore::Prompt::Declined);
    QTRY_COMPARE(answers.count(), 2);
    QCOMPARE(answers.last().at(0).toBool(), answered);
    QCOMPARE(opened.count(), answered ? 1 : 0);
    QCOMPARE(saved.password(), answered ? QStringLiteral("hunter2") : QString());
    QCOMPARE(keyring->Asked(), 2);
}

// The run ends while the keyring's unlock prompt is still up: it is
// withdrawn, and the field goes back as it was.
void TestSavedPassword::promptLeftOpenIsWithdrawnAtTheEnd()
{
    auto keyring = std::make_shared<PromptingKeyStore::Prompt>();
    keyring->Set(PromptingKeyStore::Prompt::Answered);
    const auto protector = KeyringThenFile(keyring);
    const QString field = protector->Protect("hunter2");
    keyring->Set(PromptingKeyStore::Prompt::Open);
    {
        SavedPassword saved(protector);
        saved.Read(field);
        QTRY_COMPARE(keyring->Asked(), 1);
        QCOMPARE(saved.FieldAtEnd(QString(), false).field, field);
    }
    QCOMPARE(keyring->DismissedCount(), 1);
}

QTEST_GUILESS_MAIN(TestSavedPassword)
#include "tst_saved_password.moc"
