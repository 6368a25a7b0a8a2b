#include "settings/SavedPassword.h"
#include "support/MemoryKeyStore.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

std::shared_ptr<const PasswordProtector> ProtectorOf(std::unique_ptr<KeyStore> store)
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::move(store));
    return std::make_shared<const PasswordProtector>(std::move(stores));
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

QTEST_GUILESS_MAIN(TestSavedPassword)
#include "tst_saved_password.moc"
