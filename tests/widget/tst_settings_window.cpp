#include "app/CCheckerDlg.h"
#include "app/DBusFace.h"
#include "app/WindowFaceActions.h"
#include "watch/PresentationPause.h"
#include "watch/Watch.h"
#include "settings/CheckerSettings.h"
#include "settings/FileKeyStore.h"
#include "settings/PasswordProtector.h"
#include "settings/SavedPassword.h"
#include "support/FullFileSystem.h"
#include "support/IsolatedWindowConfig.h"
#include "support/MemoryKeyStore.h"
#include "support/SealedField.h"

#include <QCheckBox>
#include <QStyleOptionButton>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

#include <thread>
#include <unistd.h>

namespace {

// Where a click lands on a check box's own box: its rectangle is the
// template's, often wider than box and text.
QPoint OnIndicator(const QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

// An executable path a shell would mangle: the entry must still name it.
const QString kExecutable = QStringLiteral("/opt/lark spur/$HOME/larkspur-mail-checker");
// Stands in a file line for the sealed form of the password after it.
const QString kSealedMarker = QStringLiteral("<sealed>");

// A keyring that takes longer to answer than the end of a run may wait.
class SlowKeyStore : public MemoryKeyStore {
public:
    SlowKeyStore() : MemoryKeyStore('S', true) {}
    std::optional<SecretKey> loadOrCreateKey() const override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return loadKey();
    }
};

std::shared_ptr<const PasswordProtector> ProtectorOf(std::unique_ptr<KeyStore> store)
{
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::move(store));
    return std::make_shared<const PasswordProtector>(std::move(stores));
}

struct Boxes {
    bool minimize, autostart, save, autoLogin, autoLoginEnabled;
};

} // namespace

Q_DECLARE_METATYPE(Boxes)

class TestSettingsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void savePasswordCouplesAutoLogin();
    void passwordSurvivesWriteAndRead_data();
    void passwordSurvivesWriteAndRead();
    void userIdRefusesCommas();
    void autostartFollowsTheBox();
    void unwritableFolderIsTold();
    void fullDiskSavesToTheConfigFolder();
    void savedField_data();
    void savedField();
    void keyThatComesLaterStartsTheCycle();
    void manualStartEndsTheWaitForTheKey();
    void stopFromTheBusEndsTheWaitForTheKey();
    void startBeforeTheKeySendsNoLoginAndFillsTheBox();
    void keyComingAnyTimeKeepsTheField_data();
    void keyComingAnyTimeKeepsTheField();
    void typedPasswordReplacesALockedOne();
    void keyInHandSealsWithoutAskingAtTheEnd();
    void fileInAnUnwritableFolderIsRewrittenInPlace();
    void programFolderThatTakesNoFiles();

private:
    // One run of the program: a window on the test's executable folder.
    CCheckerDlg* startRun();
    // Ends the run as the close button does; the settings are then written.
    void endRun();
    // A sealed password saved with automatic login, whose key answers only
    // once the test sets the flag; the run started.
    std::shared_ptr<std::atomic_bool> startWithAutoLoginAndTheKeyLate();
    QByteArray configFile() const;
    void writeConfig(const QByteArray& content) const;
    template <typename T> T* child(const char* name) { return m_window->findChild<T*>(name); }

    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<WatchParts> m_parts;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<const PasswordProtector> m_protector;
    std::unique_ptr<CCheckerDlg> m_window;
    QStringList m_messages;
    std::function<void()> m_whileMessageIsUp;  // as if the user took a while to close the box
    int m_keyRetryMs = 30000;
    QString m_exeFolder;
};

void TestSettingsWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSettingsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<FileKeyStore>(m_dir->filePath("keys")));
    m_protector = std::make_shared<const PasswordProtector>(std::move(stores));
    m_profile = std::make_unique<QWebEngineProfile>();
    QVERIFY(QDir().mkpath(m_dir->filePath("app")));
    m_messages.clear();
    m_whileMessageIsUp = nullptr;
    m_keyRetryMs = 30000;
    m_exeFolder = m_dir->filePath("app");
}

void TestSettingsWindow::cleanup()
{
    m_window.reset();
    m_parts.reset();
    m_profile.reset();
}

CCheckerDlg* TestSettingsWindow::startRun()
{
    m_parts = IsolatedWatch(m_profile.get());
    CheckerDlgConfig config = IsolatedWindowConfig(m_dir->path(), m_profile.get(), *m_parts);
    config.exeDir = m_exeFolder;
    config.reporter = [this](QWidget*, const QString&, const QString& text, QMessageBox::Icon) {
        m_messages << text;
        if (m_whileMessageIsUp)
            m_whileMessageIsUp();
    };
    config.executablePath = kExecutable;
    config.savedPassword = std::make_shared<SavedPassword>(m_protector, SavedPasswordTimings{m_keyRetryMs, 20});
    m_window = std::make_unique<CCheckerDlg>(config);
    m_window->OnInitDialog();
    m_window->show();
    // A sealed password is opened off the window's thread.
    if (!QTest::qWaitFor([this] { return !m_window->savedPassword().isLookingUp(); }, 5000))
        qWarning("the saved password's key was not looked up in time");
    return m_window.get();
}

void TestSettingsWindow::endRun()
{
    m_window->close();
    m_window.reset();
    m_parts.reset();
}

QByteArray TestSettingsWindow::configFile() const
{
    QFile file(m_dir->filePath("app/config.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void TestSettingsWindow::writeConfig(const QByteArray& content) const
{
    QFile file(m_dir->filePath("app/config.dat"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestSettingsWindow::reading_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("running");

    const Boxes defaults{true, false, false, false, false};
    QTest::newRow("no file") << QByteArray() << defaults << "4" << "" << "" << false;
    QTest::newRow("all set, sealed password: starts")
        << QByteArray("1,0,1,1,4,jdoe,<sealed>secret") << Boxes{true, false, true, true, true} << "4" << "jdoe"
        << "secret" << true;
    QTest::newRow("auto-login without Save Password")
        << QByteArray("1,0,0,1,4,jdoe,") << Boxes{true, false, false, false, false} << "4" << "jdoe" << "" << false;
    QTest::newRow("empty user ID, saved password")
        << QByteArray("0,1,1,0,9,,<sealed>pw") << Boxes{false, true, true, false, true} << "9" << "" << "pw" << false;
    QTest::newRow("just 0") << QByteArray("0") << Boxes{false, false, false, false, false} << "4" << "" << "" << false;
    QTest::newRow("second line ignored")
        << QByteArray("1,1,0,0,7,first\r\n0,0,1,1,3,second,x") << Boxes{true, true, false, false, false} << "7"
        << "first" << "" << false;
    QTest::newRow("plain password of an older file")
        << QByteArray("1,0,1,0,4,jdoe,hunter2") << Boxes{true, false, true, false, true} << "4" << "jdoe"
        << "hunter2" << false;
    QTest::newRow("Save Password without a seventh field")
        << QByteArray("1,0,1,1,4,jdoe") << Boxes{true, false, true, true, true} << "4" << "jdoe" << "" << true;
    QTest::newRow("fields that are not numbers")
        << QByteArray("yes, 2x,-1,0,abc,u") << Boxes{false, true, true, false, true} << "1" << "u" << "" << false;
    QTest::newRow("empty interval keeps the default")
        << QByteArray("1,0,0,0,,u,") << defaults << "4" << "u" << "" << false;
    QTest::newRow("empty file") << QByteArray("") << defaults << "4" << "" << "" << false;
}

void TestSettingsWindow::reading()
{
    QFETCH(QByteArray, content);
    QFETCH(Boxes, boxes);
    QFETCH(QString, password);
    if (!content.isNull()) {
        const qsizetype marker = content.indexOf(kSealedMarker.toLatin1());
        if (marker >= 0) {
            const QString sealed = m_protector->Protect(QString::fromUtf8(content.mid(marker + kSealedMarker.size())));
            content = content.left(marker) + sealed.toLatin1();
        }
        writeConfig(content);
    }
    startRun();
    QCOMPARE(child<QCheckBox>("minimizeToTrayCheckBox")->isChecked(), boxes.minimize);
    QCOMPARE(child<QCheckBox>("startWithWindowsCheckBox")->isChecked(), boxes.autostart);
    QCOMPARE(child<QCheckBox>("savePasswordCheckBox")->isChecked(), boxes.save);
    QCOMPARE(child<QCheckBox>("autoLoginCheckBox")->isChecked(), boxes.autoLogin);
    QCOMPARE(child<QCheckBox>("autoLoginCheckBox")->isEnabled(), boxes.autoLoginEnabled);
    QTEST(child<QLineEdit>("intervalEdit")->text(), "interval");
    QCOMPARE(m_window->IntervalMs(), child<QLineEdit>("intervalEdit")->text().toInt() * 60000);
    QTEST(child<QLineEdit>("userIdEdit")->text(), "userId");
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), password);
    QTEST(m_window->watch().isRunning(), "running");
    QCOMPARE(m_window->watch().nextTickInMs() != 0, m_window->watch().isRunning());
}

void TestSettingsWindow::writing_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("expected"); // <sealed> stands for field 7 holding the password sealed

    QTest::newRow("defaults") << Boxes{true, false, false, false, false} << "4" << "jdoe" << "" << QByteArray("1,0,0,0,4,jdoe,");
    QTest::newRow("Save Password clear drops the password")
        << Boxes{true, true, false, false, false} << "12" << "jdoe" << "hunter2" << QByteArray("1,1,0,0,12,jdoe,");
    QTest::newRow("saved and sealed")
        << Boxes{false, false, true, true, true} << "4" << "jdoe" << "hunter2" << QByteArray("0,0,1,1,4,jdoe,<sealed>");
    QTest::newRow("Save Password with empty password")
        << Boxes{true, false, true, false, true} << "4" << "" << "" << QByteArray("1,0,1,0,4,,");
}

void TestSettingsWindow::writing()
{
    QFETCH(Boxes, boxes);
    QFETCH(QString, interval);
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(QByteArray, expected);

    startRun();
    child<QCheckBox>("minimizeToTrayCheckBox")->setChecked(boxes.minimize);
    child<QCheckBox>("startWithWindowsCheckBox")->setChecked(boxes.autostart);
    child<QCheckBox>("savePasswordCheckBox")->setChecked(boxes.save);
    child<QCheckBox>("autoLoginCheckBox")->setEnabled(boxes.autoLoginEnabled);
    child<QCheckBox>("autoLoginCheckBox")->setChecked(boxes.autoLogin);
    child<QLineEdit>("intervalEdit")->setText(interval);
    child<QLineEdit>("userIdEdit")->setText(userId);
    child<QLineEdit>("passwordEdit")->setText(password);
    endRun();

    const QByteArray written = configFile();
    const qsizetype marker = expected.indexOf(kSealedMarker.toLatin1());
    if (marker < 0) {
        QCOMPARE(written, expected);
        return;
    }
    QCOMPARE(written.left(marker), expected.left(marker));
    const QString field = QString::fromLatin1(written.mid(marker));
    QCOMPARE(m_protector->Unprotect(field).password, password);
    // The password is in the file in no readable encoding.
    const QByteArray plain = password.toUtf8();
    for (const QByteArray& form : {plain, plain.toHex(), plain.toHex().toUpper(), plain.toBase64(),
                                   QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)})
        QVERIFY2(!written.contains(form), form.constData());
}

void TestSettingsWindow::savePasswordCouplesAutoLogin()
{
    startRun();
    QCheckBox* save = child<QCheckBox>("savePasswordCheckBox");
    QCheckBox* autoLogin = child<QCheckBox>("autoLoginCheckBox");
    QTest::mouseClick(save, Qt::LeftButton, {}, OnIndicator(save));
    QVERIFY(save->isChecked());
    QVERIFY(autoLogin->isEnabled());
    QVERIFY(!autoLogin->isChecked());
    QTest::mouseClick(autoLogin, Qt::LeftButton, {}, OnIndicator(autoLogin));
    QVERIFY(autoLogin->isChecked());

    QTest::mouseClick(save, Qt::LeftButton, {}, OnIndicator(save));
    QVERIFY(!autoLogin->isEnabled());
    QVERIFY(!autoLogin->isChecked());
    QTest::mouseClick(save, Qt::LeftButton, {}, OnIndicator(save));
    QVERIFY(autoLogin->isEnabled());
    QVERIFY(!autoLogin->isChecked());
}

void TestSettingsWindow::passwordSurvivesWriteAndRead_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("commas") << ",pass,word,";
    QTest::newRow("line ends and blanks") << " a\r\nb ";
    QTest::newRow("non-ASCII") << QStringLiteral("\u00fc\u00df\u20ac");
}

void TestSettingsWindow::passwordSurvivesWriteAndRead()
{
    QFETCH(QString, password);
    startRun();
    QTest::mouseClick(child<QCheckBox>("savePasswordCheckBox"), Qt::LeftButton, {}, OnIndicator(child<QCheckBox>("savePasswordCheckBox")));
    child<QLineEdit>("userIdEdit")->setText("jdoe");
    child<QLineEdit>("passwordEdit")->setText(password);
    endRun();
    QCOMPARE(SettingsLineFields(configFile()).size(), 7);

    startRun();
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), password);
    QCOMPARE(child<QLineEdit>("userIdEdit")->text(), QStringLiteral("jdoe"));
}

void TestSettingsWindow::userIdRefusesCommas()
{
    startRun();
    QLineEdit* userId = child<QLineEdit>("userIdEdit");
    QTest::keyClicks(userId, "j,doe");
    QCOMPARE(userId->text(), QStringLiteral("jdoe"));
}

void TestSettingsWindow::autostartFollowsTheBox()
{
    const QString entry = m_dir->filePath("autostart/larkspur-mail-checker.desktop");
    auto execLine = [&] {
        QFile file(entry);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n').filter(QRegularExpression("^Exec="));
        return lines.value(0);
    };

    startRun();
    child<QCheckBox>("startWithWindowsCheckBox")->setChecked(true);
    QVERIFY(!QFile::exists(entry)); // takes effect at the end only
    endRun();
    QCOMPARE(execLine(), QStringLiteral(R"(Exec="/opt/lark spur/\\$HOME/larkspur-mail-checker")"));

    // Removed by hand while ticked: the next end writes it again.
    QVERIFY(QFile::remove(entry));
    startRun();
    QVERIFY(child<QCheckBox>("startWithWindowsCheckBox")->isChecked());
    endRun();
    QVERIFY(QFile::exists(entry));

    startRun();
    child<QCheckBox>("startWithWindowsCheckBox")->setChecked(false);
    endRun();
    QVERIFY(!QFile::exists(entry));
}

void TestSettingsWindow::unwritableFolderIsTold()
{
    // The autostart folder cannot be made (a file stands in its way),
    // config.dat cannot be replaced (a folder has its name), nor can the
    // config folder be made (a file again).
    for (const char* blocked : {"autostart", "config"}) {
        QFile blocker(m_dir->filePath(blocked));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir->filePath("app")).mkdir("config.dat"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings are kept in .*config.dat: .*config.dat is not a file"));
    startRun();
    QVERIFY(child<QLabel>("statusLabel")->toolTip().contains("is not a file"));
    child<QCheckBox>("startWithWindowsCheckBox")->setChecked(true);
    QSignalSpy ended(m_window.get(), &CCheckerDlg::windowEnded);
    // Said on standard error and in a box: settings lost are not lost in silence.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings could not be saved"));
    endRun();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith("The settings could not be saved to " + m_dir->filePath("config/config.dat")));
    QVERIFY(QFileInfo(m_dir->filePath("app/config.dat")).isDir());
}

// The program's folder on a file system that is full: config.dat stays as
// it was, the config folder takes the settings, the user is told, and the
// next run reads them from there. Mounting needs the superuser (as on CI).
void TestSettingsWindow::fullDiskSavesToTheConfigFolder()
{
    const FullFileSystem full(m_dir->filePath("app"));
    if (!full.isMounted())
        QSKIP(kMountNotAllowed);
    writeConfig("1,0,0,0,4,before,");
    full.Fill();

    startRun();
    child<QLineEdit>("intervalEdit")->setText("9");
    m_window->OnEnKillfocusInterval();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings could not be saved"));
    endRun();
    QCOMPARE(configFile(), QByteArray("1,0,0,0,4,before,"));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("No space left on device") && m_messages.first().contains("saved to "
                 + m_dir->filePath("config/config.dat") + " instead"),
             qPrintable(m_messages.first()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings are kept in .*last saved to"));
    startRun();
    QCOMPARE(child<QLineEdit>("intervalEdit")->text(), QStringLiteral("9"));
    QCOMPARE(child<QLineEdit>("userIdEdit")->text(), QStringLiteral("before"));
}

// Field 7 as a run finds it, with Save Password and automatic login ticked:
// what the password box shows, whether a login is tried, and what the end
// of the run writes back.
void TestSettingsWindow::savedField_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("loginTried");
    QTest::addColumn<QString>("writtenBack"); // "same", "sealed anew"

    QTest::newRow("sealed, key at hand") << "opens" << "hunter2" << true << "same";
    QTest::newRow("corrupt") << "corrupt" << "" << false << "same";
    QTest::newRow("truncated") << "truncated" << "" << false << "same";
    QTest::newRow("sealed under another key") << "other key" << "" << false << "same";
    QTest::newRow("store absent") << "store absent" << "" << false << "same";
    QTest::newRow("store present without the key") << "key file gone" << "" << false << "same";
    QTest::newRow("older plain form") << "plain" << "hunter2" << true << "sealed anew";
}

void TestSettingsWindow::savedField()
{
    QFETCH(QString, situation);
    QString field = m_protector->Protect("hunter2");
    if (situation == "corrupt") {
        field = FlipOneByte(field, 30);
    } else if (situation == "truncated") {
        field.chop(10);
    } else if (situation == "other key") {
        QTemporaryDir other;
        std::vector<std::unique_ptr<KeyStore>> stores;
        stores.push_back(std::make_unique<FileKeyStore>(other.path()));
        field = PasswordProtector(std::move(stores)).Protect("hunter2");
    } else if (situation == "store absent") {
        field = ProtectorOf(std::make_unique<MemoryKeyStore>('S', true))->Protect("hunter2");
        m_protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', false));
    } else if (situation == "key file gone") {
        QVERIFY(QFile::remove(m_dir->filePath("keys/password.key")));
    } else if (situation == "plain") {
        field = "hunter2";
    }
    writeConfig("1,0,1,1,4,jdoe," + field.toLatin1());
    startRun();

    QLineEdit* password = child<QLineEdit>("passwordEdit");
    QTEST(password->text(), "box");
    QTEST(m_window->watch().isRunning(), "loginTried");
    QCOMPARE(m_window->savedPassword().isLocked(), password->text().isEmpty());
    if (password->text().isEmpty())
        QVERIFY(password->placeholderText().contains("locked"));
    endRun();

    const QStringList fields = SettingsLineFields(configFile());
    QCOMPARE(fields.size(), 7);
    QFETCH(QString, writtenBack);
    if (writtenBack == "same") {
        QCOMPARE(fields[6], field);
    } else {
        QVERIFY(fields[6] != field);
        QCOMPARE(m_protector->Unprotect(fields[6]).password, QStringLiteral("hunter2"));
    }
}

// The keyring comes up after the program (autostart at login): the saved
// password waits, sealed, and the cycle starts once its key can be had.
std::shared_ptr<std::atomic_bool> TestSettingsWindow::startWithAutoLoginAndTheKeyLate()
{
    auto answers = std::make_shared<std::atomic_bool>(true);
    m_protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', answers));
    const QString field = m_protector->Protect("hunter2");
    writeConfig("1,0,1,1,4,jdoe," + field.toLatin1());
    *answers = false;
    m_keyRetryMs = 100;
    startRun();
    return answers;
}

void TestSettingsWindow::keyThatComesLaterStartsTheCycle()
{
    const std::shared_ptr<std::atomic_bool> answers = startWithAutoLoginAndTheKeyLate();
    QVERIFY(!m_window->watch().isRunning());
    QVERIFY(m_window->savedPassword().isLocked());
    QVERIFY(child<QLineEdit>("passwordEdit")->text().isEmpty());
    // No login without the password: the keyring gave none, and says so.
    QTRY_COMPARE(m_window->status().kind, WatchStatus::PasswordLocked);
    QVERIFY(child<QLabel>("statusLabel")->text().startsWith("Saved password locked, no login sent"));

    *answers = true;
    QTRY_VERIFY(m_window->watch().isRunning());
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QStringLiteral("hunter2"));
    QVERIFY(child<QLineEdit>("passwordEdit")->placeholderText().isEmpty());
    QVERIFY(m_messages.isEmpty());
}

// Automatic login waits for the key only until the user starts or stops
// the cycle by hand: a key that comes after never starts it by itself.
void TestSettingsWindow::manualStartEndsTheWaitForTheKey()
{
    const std::shared_ptr<std::atomic_bool> answers = startWithAutoLoginAndTheKeyLate();
    QVERIFY(m_window->savedPassword().isLocked());
    m_window->OnBnClickedStart();  // with the box empty
    m_window->OnBnClickedStop();

    *answers = true;
    QTRY_VERIFY(!m_window->savedPassword().isLocked());
    QTest::qWait(300);
    QVERIFY(!m_window->watch().isRunning());
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QStringLiteral("hunter2"));
}

// Stop on the D-Bus face is the window's Stop: the automatic login's wait
// for the key ends with it, and a key that comes after starts nothing.
void TestSettingsWindow::stopFromTheBusEndsTheWaitForTheKey()
{
    const std::shared_ptr<std::atomic_bool> answers = startWithAutoLoginAndTheKeyLate();
    QVERIFY(m_window->savedPassword().isLocked());
    DBusFace face(m_window->watch(), m_parts->pause(), WindowFaceActions(*m_window));
    face.findChild<MailCheckerAdaptor*>()->Stop();
    QCOMPARE(m_window->status().kind, WatchStatus::Stopped);

    *answers = true;
    QTRY_VERIFY(!m_window->savedPassword().isLocked());
    QTest::qWait(300);
    QVERIFY(!m_window->watch().isRunning());
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QStringLiteral("hunter2"));
}

// Start pressed while the saved password is still locked (no automatic
// login): nothing is sent with an empty password; the box fills as soon as
// the key comes, and the cycle starts with that password.
void TestSettingsWindow::startBeforeTheKeySendsNoLoginAndFillsTheBox()
{
    auto answers = std::make_shared<std::atomic_bool>(true);
    m_protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', answers));
    writeConfig("1,0,1,0,4,jdoe," + m_protector->Protect("hunter2").toLatin1());
    *answers = false;
    m_keyRetryMs = 100;
    startRun();
    m_window->OnBnClickedStart();
    QVERIFY(!m_window->watch().isRunning());
    QCOMPARE(m_window->status().kind, WatchStatus::WaitingForKeyring);
    QCOMPARE(child<QLabel>("statusLabel")->text(), QStringLiteral("Waiting for the keyring to unlock the saved password"));
    *answers = true;
    QTRY_COMPARE(child<QLineEdit>("passwordEdit")->text(), QStringLiteral("hunter2"));
    QTRY_VERIFY(m_window->watch().isRunning());
}

void TestSettingsWindow::keyComingAnyTimeKeepsTheField_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("typed");  // the user typed a password before Start
    for (const char* when : {"before Start", "while the cycle runs", "under the Login Failed box", "after Stop"}) {
        QTest::addRow("%s, box left alone", when) << when << false;
        QTest::addRow("%s, password typed", when) << when << true;
    }
}

// Whenever the saved password's key comes, the field written at the end is
// the one read, byte for byte, unless the user typed another password:
// then that one, sealed. Never an empty field.
void TestSettingsWindow::keyComingAnyTimeKeepsTheField()
{
    QFETCH(QString, when);
    QFETCH(bool, typed);
    auto answers = std::make_shared<std::atomic_bool>(true);
    m_protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', answers));
    const QString field = m_protector->Protect("hunter2");
    writeConfig("1,0,1,0,4,jdoe," + field.toLatin1());
    *answers = false;
    m_keyRetryMs = 100;
    startRun();
    QVERIFY(m_window->savedPassword().isLocked());
    auto keyComes = [&] {
        *answers = true;
        QTRY_VERIFY(!m_window->savedPassword().isLocked());
    };
    if (typed)
        child<QLineEdit>("passwordEdit")->setText("typed-pw");
    if (when == "before Start")
        keyComes();
    m_window->OnBnClickedStart();
    if (when == "while the cycle runs")
        keyComes();
    if (when == "under the Login Failed box") {
        m_whileMessageIsUp = keyComes;
        m_window->OnLoginRefused();
        m_whileMessageIsUp = nullptr;
    }
    m_window->OnBnClickedStop();
    if (when == "after Stop")
        keyComes();
    QVERIFY(!m_window->savedPassword().isLocked());
    endRun();

    const QString written = SettingsLineFields(configFile()).value(6);
    if (typed)
        QCOMPARE(m_protector->Unprotect(written).password, QStringLiteral("typed-pw"));
    else
        QCOMPARE(written, field);
}

void TestSettingsWindow::typedPasswordReplacesALockedOne()
{
    m_protector = ProtectorOf(std::make_unique<MemoryKeyStore>('S', true));
    const QString field = m_protector->Protect("old");
    m_protector = ProtectorOf(std::make_unique<MemoryKeyStore>('F', true));  // the keyring's key is gone
    writeConfig("1,0,1,0,4,jdoe," + field.toLatin1());
    startRun();
    QVERIFY(m_window->savedPassword().isLocked());
    child<QLineEdit>("passwordEdit")->setText("new");
    endRun();
    const QString written = SettingsLineFields(configFile()).value(6);
    QVERIFY(written != field);
    QCOMPARE(m_protector->Unprotect(written).password, QStringLiteral("new"));
}

// The key that opened the saved password is in hand: the end seals a new
// password with it, without asking a slow keyring anything.
void TestSettingsWindow::keyInHandSealsWithoutAskingAtTheEnd()
{
    m_protector = ProtectorOf(std::make_unique<SlowKeyStore>());
    const QString field = m_protector->Protect("old");
    writeConfig("1,0,1,0,4,jdoe," + field.toLatin1());
    startRun();
    QCOMPARE(child<QLineEdit>("passwordEdit")->text(), QStringLiteral("old"));
    QTRY_VERIFY(m_window->savedPassword().hasSealingKey());
    child<QLineEdit>("passwordEdit")->setText("new");
    QElapsedTimer ending;
    ending.start();
    endRun();
    QVERIFY2(ending.elapsed() < 1000, qPrintable(QString::number(ending.elapsed())));
    QCOMPARE(m_protector->Unprotect(SettingsLineFields(configFile()).value(6)).password, QStringLiteral("new"));
    QVERIFY(m_messages.isEmpty());
}

void TestSettingsWindow::fileInAnUnwritableFolderIsRewrittenInPlace()
{
    if (geteuid() == 0)
        QSKIP("folder permissions do not bind the superuser");
    writeConfig("1,0,0,0,4,before,");
    const QString folder = m_dir->filePath("app");
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    startRun();
    child<QLineEdit>("userIdEdit")->setText("after");
    endRun();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(configFile(), QByteArray("1,0,0,0,4,after,"));
}

// A program folder of all users takes no files of its user (here, even for
// the superuser: the "folder" is a file): the settings go to the config
// folder and the next run reads them there.
void TestSettingsWindow::programFolderThatTakesNoFiles()
{
    QFile notAFolder(m_dir->filePath("installed"));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    m_exeFolder = m_dir->filePath("installed") + '/';
    startRun();
    child<QLineEdit>("userIdEdit")->setText("after");
    child<QLineEdit>("intervalEdit")->setText("7");
    endRun();
    QFile written(m_dir->filePath("config/config.dat"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("1,0,0,0,7,after,"));

    startRun();
    QCOMPARE(child<QLineEdit>("userIdEdit")->text(), QStringLiteral("after"));
    QCOMPARE(child<QLineEdit>("intervalEdit")->text(), QStringLiteral("7"));
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
