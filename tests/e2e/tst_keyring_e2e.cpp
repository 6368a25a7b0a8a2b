// GLib first: its headers use names that Qt defines as macros.
#include <glib.h>

#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "desktop/KeyringWatcher.h"
#include "settings/PasswordProtector.h"
#include "settings/SavedPassword.h"
#include "support/EventLoopWait.h"
#include "support/WindowOnStandin.h"
#include "watch/Watch.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

namespace {

const char kKeyringPassword[] = "larkspur-test";
const QString kLoginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");

// Whether one of the keyring's prompts is on the screen.
bool PromptShown()
{
    QProcess search;
    search.setStandardOutputFile(QProcess::nullDevice());
    search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", "gcr-prompter"});
    return search.waitForFinished() && search.exitCode() == 0;
}

// Types into the prompt on the screen, as the user would.
void TypeIntoPrompt(const QStringList& steps)
{
    for (const QString& step : steps) {
        if (step.startsWith('<') && step.endsWith('>'))
            QProcess::execute("xdotool", {"key", step.mid(1, step.size() - 2)});
        else
            QProcess::execute("xdotool", {"type", "--delay", "20", step});
    }
}

} // namespace

// The saved password with the desktop's real keyring (gnome-keyring) and its
// real prompts on an X server: a locked keyring, a new user's first keyring,
// a prompt answered late, declined, or left open. The window checks the
// stand-in service in the real browser engine.
class TestKeyringEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockedKeyringSendsNoLoginUntilUnlocked();
    void keyringLockedSinceItStartedAsksToUnlock();
    void declinedUnlockSendsNoLogin();
    void unlockPromptLeftOpenGoesWithTheRun();
    void firstSaveAsksWhileTheUserIsThere();
    void promptLeftOpenAtTheEndIsWithdrawn();
    void keyringEndedDuringItsPromptIsAskedAgain();

private:
    // The keyring daemon; `withLogin`: the login keyring made and unlocked,
    // as at a desktop login; otherwise a new user without any keyring.
    void startKeyring(bool withLogin);
    void stopKeyring();
    void lockLoginKeyring();
    void makeWindow();
    QString statusText() const { return m_rig->window->findChild<QLabel*>("statusLabel")->text(); }
    QLineEdit* passwordBox() const { return m_rig->window->findChild<QLineEdit*>("passwordEdit"); }
    QString fieldSeven() const;
    void writeSettings(const QString& field);
    // The saved password sealed by the keyring, the keyring then locked, and
    // the run started: its unlock prompt is up. Answers the field.
    QString startWithTheKeyringLocked();
    // A new user without a keyring types a password and ticks Save Password:
    // the keyring's "new keyring" prompt is up.
    void firstSaveOfANewUser();

    QProcess m_keyring;
    std::unique_ptr<WindowOnStandin> m_rig;
    std::unique_ptr<QTemporaryDir> m_data;
    std::weak_ptr<SavedPassword> m_saved;  // the window's: it ends with the window
};

void TestKeyringEndToEnd::initTestCase()
{
    if (!qEnvironmentVariableIsSet("LARKSPUR_TEST_PROMPTER"))
        QSKIP("needs the keyring and its prompts of tests/with-keyring-prompter.sh");
}

void TestKeyringEndToEnd::init()
{
    // Keyrings and the key file of this case only.
    m_data = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", m_data->path().toLocal8Bit());
    m_rig = std::make_unique<WindowOnStandin>();
    QVERIFY(m_rig->StartService());
}

void TestKeyringEndToEnd::cleanup()
{
    m_rig.reset();
    m_saved.reset();
    m_keyring.kill();
    m_keyring.waitForFinished();
    // A prompt of an earlier case goes with its daemon.
    QTRY_VERIFY_WITH_TIMEOUT(!PromptShown(), 5000);
}

void TestKeyringEndToEnd::startKeyring(bool withLogin)
{
    QStringList arguments{"--foreground", "--components=secrets"};
    if (withLogin)
        arguments << "--unlock";
    m_keyring.start("gnome-keyring-daemon", arguments);
    QVERIFY(m_keyring.waitForStarted());
    if (withLogin)
        m_keyring.write(kKeyringPassword);
    m_keyring.closeWriteChannel();
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered("org.freedesktop.secrets"), 10000);
}

void TestKeyringEndToEnd::stopKeyring()
{
    m_keyring.terminate();
    QVERIFY(m_keyring.waitForFinished());
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QTRY_VERIFY_WITH_TIMEOUT(!bus->isServiceRegistered("org.freedesktop.secrets"), 10000);
}

void TestKeyringEndToEnd::lockLoginKeyring()
{
    QDBusMessage lock = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                       "org.freedesktop.Secret.Service", "Lock");
    lock.setArguments({QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kLoginCollection)})});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(lock);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void TestKeyringEndToEnd::writeSettings(const QString& field)
{
    // Saved password on, automatic login off, 4 minutes, user demo.
    QFile file(m_rig->exeDir.filePath("config.dat"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("1,0,1,0,4,demo,%1").arg(field).toUtf8());
}

QString TestKeyringEndToEnd::fieldSeven() const
{
    QFile file(m_rig->exeDir.filePath("config.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).section(',', 6);
}

QString TestKeyringEndToEnd::startWithTheKeyringLocked()
{
    startKeyring(true);
    const QString field = PasswordProtector::ForCurrentUser()->Protect("demo");
    lockLoginKeyring();
    writeSettings(field);
    makeWindow();
    if (!QTest::qWaitFor([] { return PromptShown(); }, 10000))
        qWarning("no unlock prompt came up");
    return field;
}

void TestKeyringEndToEnd::firstSaveOfANewUser()
{
    startKeyring(false);
    makeWindow();
    m_rig->window->findChild<QLineEdit*>("userIdEdit")->setText("demo");
    passwordBox()->setText("typed secret");
    m_rig->window->findChild<QCheckBox*>("savePasswordCheckBox")->click();
    if (!QTest::qWaitFor([] { return PromptShown(); }, 10000))
        qWarning("no new-keyring prompt came up");
}

void TestKeyringEndToEnd::makeWindow()
{
    // The user's own keyring and key file, as the program has them.
    m_rig->MakeWindow({}, {}, [this](CheckerDlgConfig& config) { m_saved = config.savedPassword; });
}

// The keyring holding the key is locked (a session without the login's
// unlock): its prompt comes at the start, Start waits for it and sends no
// login meanwhile, and the check runs once the user has unlocked it.
void TestKeyringEndToEnd::lockedKeyringSendsNoLoginUntilUnlocked()
{
    const QString field = startWithTheKeyringLocked();
    QCOMPARE(field.left(2), QStringLiteral("53"));  // sealed by the keyring ('S')
    QVERIFY(PromptShown());
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    m_rig->window->OnBnClickedStart();
    QCOMPARE(statusText(), QStringLiteral("Waiting for the keyring to unlock the saved password"));
    QTest::qWait(3000);  // the user takes a while
    QCOMPARE(m_rig->service->hits("/login"), 0);
    QVERIFY(!m_rig->window->watch().isRunning());
    TypeIntoPrompt({kKeyringPassword, "<Return>"});
    QVERIFY(WaitFor([&] { return !ended.isEmpty(); }, 30000));
    QCOMPARE(m_rig->service->hits("/login"), 1);
    QCOMPARE(passwordBox()->text(), QStringLiteral("demo"));
    QVERIFY(m_rig->messages.isEmpty());
    m_rig->window->OnMenuExit();
    QCOMPARE(fieldSeven(), field);
}

// The next desktop session: the keyring starts locked (a desktop that logs
// in by itself, or a keyring password other than the login's) and its daemon
// has never given out the key, so it reports the key's item as a generic
// one. The key is still found: the unlock prompt comes at the start, the
// saved password opens and the check logs in, and no key file is made to
// stand in for the keyring's key.
void TestKeyringEndToEnd::keyringLockedSinceItStartedAsksToUnlock()
{
    startKeyring(true);
    const QString field = PasswordProtector::ForCurrentUser()->Protect("demo");
    QCOMPARE(field.left(2), QStringLiteral("53"));  // sealed by the keyring ('S')
    stopKeyring();
    startKeyring(false);  // the same keyring files, locked
    writeSettings(field);
    makeWindow();
    QTRY_VERIFY_WITH_TIMEOUT(PromptShown(), 10000);
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    m_rig->window->OnBnClickedStart();
    QCOMPARE(m_rig->service->hits("/login"), 0);
    TypeIntoPrompt({kKeyringPassword, "<Return>"});
    QVERIFY(WaitFor([&] { return !ended.isEmpty(); }, 30000));
    QCOMPARE(m_rig->service->hits("/login"), 1);
    QCOMPARE(passwordBox()->text(), QStringLiteral("demo"));
    m_rig->window->OnMenuExit();
    QCOMPARE(fieldSeven(), field);
    QVERIFY(!QFile::exists(m_data->filePath("larkspur-mail-checker/password.key")));
}

// The user says no to the unlock, at the start and again at Start: no login
// is sent, the status says why, and the box takes a typed password.
void TestKeyringEndToEnd::declinedUnlockSendsNoLogin()
{
    const QString field = startWithTheKeyringLocked();
    QVERIFY(PromptShown());
    TypeIntoPrompt({"<Escape>"});
    QTRY_VERIFY_WITH_TIMEOUT(!PromptShown(), 5000);
    m_rig->window->OnBnClickedStart();
    QTRY_VERIFY_WITH_TIMEOUT(PromptShown(), 10000);  // Start asks again
    TypeIntoPrompt({"<Escape>"});
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QStringLiteral("Saved password locked, no login sent: type the "
                                                           "password or unlock the keyring"), 10000);
    QTest::qWait(1000);
    QCOMPARE(m_rig->service->hits("/login"), 0);
    QVERIFY(!m_rig->window->watch().isRunning());
    QVERIFY(passwordBox()->isEnabled());
    QVERIFY(passwordBox()->text().isEmpty());
    m_rig->window->OnMenuExit();
    QCOMPARE(fieldSeven(), field);  // kept byte for byte
}

// The run ends while the keyring's unlock prompt is still up (the user never
// answered it): the prompt goes with the run, and the field is kept.
void TestKeyringEndToEnd::unlockPromptLeftOpenGoesWithTheRun()
{
    const QString field = startWithTheKeyringLocked();
    QVERIFY(PromptShown());
    m_rig->window->OnMenuExit();
    m_rig->window.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!PromptShown(), 3000);
    QCOMPARE(fieldSeven(), field);
    QCOMPARE(m_rig->service->hits("/login"), 0);
}

// A new user without a keyring ticks Save Password: the keyring's "new
// keyring" prompt comes then, the user answers 10 s later, and the end seals
// with that key without asking anything.
void TestKeyringEndToEnd::firstSaveAsksWhileTheUserIsThere()
{
    firstSaveOfANewUser();
    QVERIFY(PromptShown());
    QTest::qWait(10000);
    TypeIntoPrompt({"newring", "<Tab>", "newring", "<Return>"});
    QTRY_VERIFY_WITH_TIMEOUT(!PromptShown(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->window->savedPassword().hasSealingKey(), 5000);
    QElapsedTimer end;
    end.start();
    m_rig->window->OnMenuExit();
    QVERIFY2(end.elapsed() < 2000, qPrintable(QString::number(end.elapsed())));
    QVERIFY(m_rig->messages.isEmpty());
    const QString field = fieldSeven();
    QCOMPARE(field.left(2), QStringLiteral("53"));
    QCOMPARE(PasswordProtector::ForCurrentUser()->Unprotect(field).password, QStringLiteral("typed secret"));
}

// The "new keyring" prompt is still up when the user ends the run: the
// prompt goes with the run, and the key file keeps the password.
void TestKeyringEndToEnd::promptLeftOpenAtTheEndIsWithdrawn()
{
    firstSaveOfANewUser();
    QVERIFY(PromptShown());
    QElapsedTimer end;
    end.start();
    m_rig->window->OnMenuExit();
    QVERIFY2(end.elapsed() < 2000, qPrintable(QString::number(end.elapsed())));
    QVERIFY2(m_rig->messages.isEmpty(), qPrintable(m_rig->messageTexts().join('\n')));
    const QString field = fieldSeven();
    QCOMPARE(field.left(2), QStringLiteral("46"));  // sealed with the key file ('F')
    QVERIFY(QFile::exists(m_data->filePath("larkspur-mail-checker/password.key")));
    QCOMPARE(PasswordProtector::ForCurrentUser()->Unprotect(field).password, QStringLiteral("typed secret"));
    QTRY_VERIFY_WITH_TIMEOUT(!PromptShown(), 3000);
}

// The keyring ends while its unlock prompt is up and Start waits on it (it
// crashed, or the session restarted it): the question ends as not
// answered, no login is sent, and once the keyring is back its prompt comes
// again; unlocked, the waiting Start checks. Nothing on the way is a GLib
// critical (as libsecret's own prompt handling raises when it is left to
// wait on a prompt that vanished).
void TestKeyringEndToEnd::keyringEndedDuringItsPromptIsAskedAgain()
{
    int criticals = 0;
    g_log_set_default_handler(
        [](const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer count) {
            if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR))
                ++*static_cast<int*>(count);
            g_log_default_handler(domain, level, message, nullptr);
        },
        &criticals);
    const auto restore = qScopeGuard([] { g_log_set_default_handler(g_log_default_handler, nullptr); });
    const QString field = startWithTheKeyringLocked();
    KeyringWatcher keyring;
    // As the program connects them.
    const std::shared_ptr<SavedPassword> saved = m_saved.lock();
    QVERIFY(saved);
    connect(&keyring, &KeyringWatcher::changed, saved.get(), &SavedPassword::OnKeyringChanged);
    connect(&keyring, &KeyringWatcher::gone, saved.get(), &SavedPassword::OnKeyringGone);
    QVERIFY(PromptShown());
    QSignalSpy ended(m_rig->window.get(), &CCheckerDlg::checkEnded);
    m_rig->window->OnBnClickedStart();
    QCOMPARE(statusText(), QStringLiteral("Waiting for the keyring to unlock the saved password"));

    stopKeyring();
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QStringLiteral("Saved password locked, no login sent: type the "
                                                           "password or unlock the keyring"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!PromptShown(), 10000);
    startKeyring(false);  // the same keyring files, locked
    QTRY_VERIFY_WITH_TIMEOUT(PromptShown(), 10000);
    QCOMPARE(m_rig->service->hits("/login"), 0);
    TypeIntoPrompt({kKeyringPassword, "<Return>"});
    QVERIFY(WaitFor([&] { return !ended.isEmpty(); }, 30000));
    QCOMPARE(m_rig->service->hits("/login"), 1);
    QCOMPARE(passwordBox()->text(), QStringLiteral("demo"));
    QCOMPARE(criticals, 0);
    m_rig->window->OnMenuExit();
    QCOMPARE(fieldSeven(), field);
}

QTEST_MAIN(TestKeyringEndToEnd)
#include "tst_keyring_e2e.moc"
