/*
 * Drives StartGate, which decides whether Start may send a login, over a SavedPassword that opens
 * a sealed password field through a PasswordProtector. Each test builds its objects through
 * makeGate. The password is sealed while the in-memory key store answers, then the store's
 * answering is set to what the row wants. The gate's showPassword is also looped into
 * setPasswordBox, as the window would do. The tests then call settingsRead, setPasswordBox, start,
 * stop and OnKeyringChanged in the order a run would, and watch the gate's signals with
 * QSignalSpy, waiting for results that arrive through the event loop.
 */
#include "settings/StartGate.h"
#include "support/MemoryKeyStore.h"
#include "support/PromptingKeyStore.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// PasswordProtector takes a list of key stores; this wraps one store, shared and const so that the
// test and SavedPassword can both hold it.
std::shared_ptr<const PasswordProtector> ProtectorOf(std::unique_ptr<KeyStore> store)
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::move(store));
    return std::make_shared<const PasswordProtector>(std::move(stores));
}

// Builds settings with the save box ticked and the given field as the password; the other members
// keep CheckerSettings' default values.
CheckerSettings Saved(const QString& field, bool autoLogin = false)
{
    CheckerSettings settings;
    settings.savePassword = true;
    settings.autoLogin = autoLogin;
    settings.password = field;
    return settings;
}

}  // namespace

// Whether Start may send a login, without a window: the saved password
// open, locked, waited for, declined; the automatic login; field 7 at the end.
class TestStartGate : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startWithTheSavedPassword_data();
    void startWithTheSavedPassword();
    void keyComingLaterLetsTheWaitingStartGo_data();
    void keyComingLaterLetsTheWaitingStartGo();
    void declinedPromptLeavesTheStartWaiting();
    void automaticLogin_data();
    void automaticLogin();
    void fieldAtTheEnd_data();
    void fieldAtTheEnd();

private:
    // A gate on a memory keyring whose answering the test switches; the
    // field read is sealed with its key.
    QString makeGate(bool keyAnswers, const std::shared_ptr<const PasswordProtector>& protector = {});

    // Shared with the MemoryKeyStore, so setting it during a test makes the keyring start or stop
    // answering.
    std::shared_ptr<std::atomic_bool> m_answers;
    std::shared_ptr<const PasswordProtector> m_protector;
    std::unique_ptr<SavedPassword> m_saved;
    std::unique_ptr<StartGate> m_gate;
};

// QtTest calls this before each test function and each data row, so every row starts with an
// answering store and a fresh protector.
void TestStartGate::init()
{
    m_answers = std::make_shared<std::atomic_bool>(true);
    m_protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', m_answers));
}

void TestStartGate::cleanup()
{
    // The gate goes first because it was built on a reference to *m_saved.
    m_gate.reset();
    m_saved.reset();
}

QString TestStartGate::makeGate(bool keyAnswers, const std::shared_ptr<const PasswordProtector>& protector)
{
    // A passed protector replaces the one from init, and m_answers then no longer reaches the key
    // store in use.
    if (protector)
        m_protector = protector;
    *m_answers = true;
    const QString field = m_protector->Protect("hunter2");
    *m_answers = keyAnswers;
    m_saved = std::make_unique<SavedPassword>(m_protector, SavedPasswordTimings{30000, 0, 200});
    m_gate = std::make_unique<StartGate>(*m_saved);
    // The window forwards what the gate has the box show.
    connect(m_gate.get(), &StartGate::showPassword, m_gate.get(), &StartGate::setPasswordBox);
    return field;
}

void TestStartGate::startWithTheSavedPassword_data()
{
    QTest::addColumn<QString>("field");  // "sealed", "plain" or none
    QTest::addColumn<bool>("keyAnswers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loginNow");
    QTest::addColumn<StartGate::State>("state");
    QTest::newRow("nothing saved") << "" << true << "" << true << StartGate::State::Open;
    // An older plain field needs no key, so Start goes even though the store does not answer.
    QTest::newRow("an older plain password") << "plain" << false << "" << true << StartGate::State::Open;
    QTest::newRow("sealed, opened") << "sealed" << true << "" << true << StartGate::State::Open;
    QTest::newRow("sealed, locked: the Start waits") << "sealed" << false << "" << false << StartGate::State::Waiting;
    // A typed password lets the login go while the saved one stays locked.
    QTest::newRow("sealed, locked, typed: it goes") << "sealed" << false << "typed" << true << StartGate::State::Locked;
}

void TestStartGate::startWithTheSavedPassword()
{
    QFETCH(QString, field);
    QFETCH(bool, keyAnswers);
    QFETCH(QString, typed);
    QFETCH(bool, loginNow);
    QFETCH(StartGate::State, state);
    const QString sealed = makeGate(keyAnswers);
    QSignalSpy shown(m_gate.get(), &StartGate::showPassword);
    QSignalSpy waiting(m_gate.get(), &StartGate::waitingForKeyring);
    QSignalSpy stillLocked(m_gate.get(), &StartGate::passwordStillLocked);
    m_gate->settingsRead(Saved(field == "sealed" ? sealed : field == "plain" ? QStringLiteral("pa,ss") : QString()));
    // Waits for the opening to settle before start: showPassword means the key answered,
    // passwordStillLocked means it did not.
    if (field == "sealed") {
        if (keyAnswers)
            QVERIFY(shown.wait(2000));
        else
            QVERIFY(stillLocked.wait(2000));
    }
    m_gate->setPasswordBox(typed);
    QCOMPARE(m_gate->start(), loginNow);
    QCOMPARE(waiting.count(), loginNow ? 0 : 1);
    QCOMPARE(m_gate->state(), state);
    // No wait comes before this read, so settingsRead must already have shown the plain field,
    // comma included.
    if (field == "plain")
        QCOMPARE(shown.value(0).value(0).toString(), QStringLiteral("pa,ss"));
}

void TestStartGate::keyComingLaterLetsTheWaitingStartGo_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("logins");
    QTest::addColumn<bool>("boxFilled");
    QTest::newRow("nothing: the login goes, the box filled") << "" << 1 << true;
    QTest::newRow("typed: the login goes, the typed one stands") << "type" << 1 << false;
    QTest::newRow("stopped: no login") << "stop" << 0 << true;
}

void TestStartGate::keyComingLaterLetsTheWaitingStartGo()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, logins);
    QFETCH(bool, boxFilled);
    const QString field = makeGate(false);
    QSignalSpy ready(m_gate.get(), &StartGate::loginReady);
    QSignalSpy shown(m_gate.get(), &StartGate::showPassword);
    QSignalSpy gaveNone(m_gate.get(), &StartGate::keyringGaveNoPassword);
    m_gate->settingsRead(Saved(field));
    // The store is silent, so the first Start is held back.
    QVERIFY(!m_gate->start());
    // The keyring answered the Start's unlock: no key.
    QVERIFY(gaveNone.wait(2000));
    QCOMPARE(m_gate->state(), StartGate::State::Declined);
    if (meanwhile == "type")
        m_gate->setPasswordBox("typed");
    // stop drops the waiting login and the gate goes back to Locked, so the later unlock opens the
    // password but sends nothing.
    if (meanwhile == "stop") {
        m_gate->stop();
        QCOMPARE(m_gate->state(), StartGate::State::Locked);
    }
    *m_answers = true;
    m_saved->OnKeyringChanged();  // the keyring was unlocked
    // QTRY_COMPARE keeps the event loop running until the opening finishes and the gate is Open.
    QTRY_COMPARE(m_gate->state(), StartGate::State::Open);
    QCOMPARE(ready.count(), logins);
    QCOMPARE(shown.count(), boxFilled ? 1 : 0);
    if (boxFilled)
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("hunter2"));
    // A login that went lets the next Start go at once.
    QVERIFY(m_gate->start());
}

// The desktop's keyring asks the user; declined, the Start still waits, and
// goes once the user unlocks it after all.
void TestStartGate::declinedPromptLeavesTheStartWaiting()
{
    // The prompt starts answered so that makeGate can seal the field. It is then opened, so the
    // next lookup waits on it.
    auto prompt = std::make_shared<PromptingKeyStore::Prompt>();
    prompt->state = PromptingKeyStore::Prompt::Answered;
    // makeGate's m_answers does not reach this store; only the prompt's state decides here.
    const QString field = makeGate(true, ProtectorOf(std::make_unique<PromptingKeyStore>(prompt)));
    prompt->Set(PromptingKeyStore::Prompt::Open);
    QSignalSpy ready(m_gate.get(), &StartGate::loginReady);
    QSignalSpy gaveNone(m_gate.get(), &StartGate::keyringGaveNoPassword);
    QSignalSpy opening(m_gate.get(), &StartGate::openingPassword);
    m_gate->settingsRead(Saved(field));
    QCOMPARE(opening.count(), 1);
    QTRY_COMPARE(prompt->Asked(), 1);  // the prompt of the run's start
    prompt->Set(PromptingKeyStore::Prompt::Declined);
    // Start only after the first lookup has ended, so it meets a declined keyring, not one that is
    // still asking.
    QTRY_VERIFY(!m_saved->isLookingUp());
    QVERIFY(!m_gate->start());
    QCOMPARE(m_gate->state(), StartGate::State::Waiting);
    QTRY_COMPARE(prompt->Asked(), 2);  // the Start's own prompt
    prompt->Set(PromptingKeyStore::Prompt::Declined);
    // Declining the Start's own prompt ends in keyringGaveNoPassword and no login.
    QVERIFY(gaveNone.wait(2000));
    QCOMPARE(m_gate->state(), StartGate::State::Declined);
    QCOMPARE(ready.count(), 0);

    prompt->Set(PromptingKeyStore::Prompt::Answered);
    // Once the prompt answers and the keyring reports a change, the held login goes out by itself.
    m_saved->OnKeyringChanged();
    QVERIFY(ready.wait(2000));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(m_gate->state(), StartGate::State::Open);
}

void TestStartGate::automaticLogin_data()
{
    QTest::addColumn<bool>("savePassword");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("fieldRead");
    QTest::newRow("saved, automatic") << true << true << true << true;
    QTest::newRow("saved, by hand") << true << false << false << true;
    // A line that says automatic login without saving the password: the
    // box is off then, and nothing starts by itself.
    QTest::newRow("not saved: no automatic login") << false << true << false << false;
    QTest::newRow("not saved") << false << false << false << false;
}

void TestStartGate::automaticLogin()
{
    QFETCH(bool, savePassword);
    QFETCH(bool, autoLogin);
    QFETCH(bool, starts);
    QFETCH(bool, fieldRead);
    CheckerSettings settings = Saved(makeGate(true), autoLogin);
    settings.savePassword = savePassword;
    QSignalSpy shown(m_gate.get(), &StartGate::showPassword);
    // settingsRead returns whether the login starts with no click, which these rows expect only
    // when the password is saved and automatic login is on.
    QCOMPARE(m_gate->settingsRead(settings), starts);
    // An unsaved field is never read, so nothing is being opened and the password stays empty.
    QCOMPARE(m_saved->isLocked(), fieldRead);  // a sealed field is being opened
    if (fieldRead)
        QVERIFY(shown.wait(2000));
    QCOMPARE(m_saved->password(), fieldRead ? QStringLiteral("hunter2") : QString());
}

void TestStartGate::fieldAtTheEnd_data()
{
    QTest::addColumn<bool>("savePassword");
    QTest::addColumn<QString>("box");  // "shown": as the gate showed it
    QTest::addColumn<QString>("field");  // "read": byte for byte as read; "sealed X": X sealed anew
    QTest::newRow("not saved: empty") << false << "shown" << "";
    // A field left alone is written back byte for byte as read, not sealed again.
    QTest::newRow("left alone: the field as read") << true << "shown" << "read";
    QTest::newRow("changed: sealed anew") << true << "new" << "sealed new";
    // A box cleared by the user saves an empty field even though saving is on.
    QTest::newRow("cleared by the user: empty") << true << "" << "";
}

void TestStartGate::fieldAtTheEnd()
{
    QFETCH(bool, savePassword);
    QFETCH(QString, box);
    QFETCH(QString, field);
    const QString read = makeGate(true);
    QSignalSpy shown(m_gate.get(), &StartGate::showPassword);
    m_gate->settingsRead(Saved(read));
    QVERIFY(shown.wait(2000));
    const QString atEnd = box == "shown" ? QStringLiteral("hunter2") : box;
    m_gate->setPasswordBox(atEnd);
    // fieldAtEnd gives the field to write plus a problem text, which must be empty here.
    const SavedPassword::AtEnd end = m_gate->fieldAtEnd(savePassword, atEnd);
    QVERIFY(end.problem.isEmpty());
    if (field == "read")
        QCOMPARE(end.field, read);
    else if (field.startsWith("sealed "))
        QCOMPARE(m_protector->Unprotect(end.field).password, field.mid(7));
    else
        QCOMPARE(end.field, field);
}

QTEST_GUILESS_MAIN(TestStartGate)
#include "tst_start_gate.moc"
