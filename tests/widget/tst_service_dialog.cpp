/*
 * Tests how a service choice is kept and applied. ServiceDialog writes the options file only when
 * the new choice can be had. The window shows the service's ID hint and reports any service
 * problem after it comes up. ServiceSwitch rereads the options through a chooser function and
 * applies a new service only while no run is under way. Each test gets a fresh temporary folder
 * and web profile from init, and cleanup destroys the profile before the folder.
 */
#include "app/ServiceDialog.h"
#include "app/ServiceSwitch.h"
#include "session/ServiceCatalog.h"
#include "settings/ServiceOptions.h"
#include "support/EventLoopWait.h"
#include "support/FakeWatchBrowser.h"
#include "support/IsolatedWindowConfig.h"
#include "support/ManualClock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QtTest>

// The choice of service in the window: the dialog keeps only a choice that
// can be had, and the ID box's hint is the described service's own.
class TestServiceDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogKeepsOnlyAChoiceThatCanBeHad_data();
    void dialogKeepsOnlyAChoiceThatCanBeHad();
    void hintBesideTheIdBox_data();
    void hintBesideTheIdBox();
    void problemWithTheChoiceIsToldOnceTheWindowIsUp();
    void choiceTakesEffectAtTheNextStart_data();
    void choiceTakesEffectAtTheNextStart();

private:
    // The options file lives in the per-test temporary folder, so every data row starts with no
    // file until the test writes one.
    QString optionsFile() const { return m_dir->filePath(QStringLiteral("larkspur-mail-checker.conf")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWebEngineProfile> m_profile;
};

void TestServiceDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_profile = std::make_unique<QWebEngineProfile>();
}

void TestServiceDialog::cleanup()
{
    // Reverse of the order in init: the profile goes first, then the temporary folder is removed.
    m_profile.reset();
    m_dir.reset();
}

void TestServiceDialog::dialogKeepsOnlyAChoiceThatCanBeHad_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("kept");
    // Only an https address makes roundcube usable. The built-in service needs no address and is
    // always kept in these rows.
    QTest::newRow("roundcube on https") << QStringLiteral("roundcube") << QStringLiteral("https://webmail.example.org/") << true;
    QTest::newRow("roundcube on ftp") << QStringLiteral("roundcube") << QStringLiteral("ftp://webmail.example.org/") << false;
    QTest::newRow("roundcube without address") << QStringLiteral("roundcube") << QString() << false;
    QTest::newRow("the built-in service") << QString::fromLatin1(kBuiltInServiceName) << QString() << true;
}

void TestServiceDialog::dialogKeepsOnlyAChoiceThatCanBeHad()
{
    QFETCH(QString, service);
    QFETCH(QString, address);
    QFETCH(bool, kept);
    // An earlier choice, kept unless the new one can be had.
    QVERIFY(WriteServiceOptions(optionsFile(), {QStringLiteral("roundcube"), QStringLiteral("https://old.example/")}));
    ServiceDialog dialog(optionsFile(), m_dir->filePath(QStringLiteral("services")));
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("serviceComboBox"));
    // The dialog opens on the stored choice, which shows it read the file before the test changes
    // anything.
    QCOMPARE(box->currentData().toString(), QStringLiteral("roundcube"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("addressLineEdit"))->text(), QStringLiteral("https://old.example/"));
    box->setCurrentIndex(box->findData(service));
    dialog.findChild<QLineEdit*>(QStringLiteral("addressLineEdit"))->setText(address);

    // Keep returns whether the choice was written. The file is read back right after, so a refused
    // choice must leave it as it was.
    QCOMPARE(dialog.Keep(), kept);
    const ServiceOptions options = ReadServiceOptions(optionsFile());
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problemLabel"));
    if (kept) {
        // The built-in service is written as an empty name: the row "the built-in service" expects
        // options.name to be "".
        QCOMPARE(options.name, service == QLatin1String(kBuiltInServiceName) ? QString() : service);
        QVERIFY(problem->isHidden());
    } else {
        // A refused choice keeps the old address in the file and shows a problem label with some
        // text.
        QCOMPARE(options.url, QStringLiteral("https://old.example/"));
        QVERIFY(!problem->isHidden());
        QVERIFY(!problem->text().isEmpty());
    }
}

void TestServiceDialog::hintBesideTheIdBox_data()
{
    QTest::addColumn<bool>("described");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("shown");
    // The built-in row sets no hint and expects the fixed default text. A described service with
    // an empty hint hides the label.
    QTest::newRow("built-in") << false << QString() << true;
    QTest::newRow("described with a hint") << true << QStringLiteral("Your <b>staff</b> number") << true;
    QTest::newRow("described without") << true << QString() << false;
}

void TestServiceDialog::hintBesideTheIdBox()
{
    QFETCH(bool, described);
    QFETCH(QString, hint);
    QFETCH(bool, shown);
    auto parts = IsolatedWatch(m_profile.get());
    CheckerDlgConfig config = IsolatedWindowConfig(m_dir->path(), m_profile.get(), *parts);
    if (described)
        config.serviceHint = hint;
    CCheckerDlg window(config);
    window.OnInitDialog();
    // isVisible is false for a widget whose window was never shown, so show is needed before the
    // check.
    window.show();
    auto* label = window.findChild<QLabel*>(QStringLiteral("addressHintLabel"));
    QCOMPARE(label->isVisible(), shown);
    if (!described)
        QCOMPARE(label->text(), QStringLiteral("(@larkspur.example or @lark.example)"));
    else if (shown)
        QCOMPARE(label->text(), hint);
    // A described service's hint is plain text, so "Your <b>staff</b> number" shows its tags as
    // written rather than in bold.
    if (described)
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestServiceDialog::problemWithTheChoiceIsToldOnceTheWindowIsUp()
{
    auto parts = IsolatedWatch(m_profile.get());
    CheckerDlgConfig config = IsolatedWindowConfig(m_dir->path(), m_profile.get(), *parts);
    QStringList told;
    // Collects each reported text instead of showing a message box.
    config.reporter = [&](QWidget*, const QString&, const QString& text, QMessageBox::Icon) { told << text; };
    config.serviceProblem = QStringLiteral("/x/services/mine.json: \"login.user\" is not a selector");
    CCheckerDlg window(config);
    window.OnInitDialog();
    // Nothing is told during OnInitDialog. The problem comes later through the event loop, and the
    // wait gives it up to 5000 ms.
    QVERIFY(told.isEmpty());
    QVERIFY(WaitFor([&] { return !told.isEmpty(); }, 5000));
    // The problem is told exactly once, with its text unchanged.
    QCOMPARE(told, QStringList{config.serviceProblem});
}

void TestServiceDialog::choiceTakesEffectAtTheNextStart_data()
{
    QTest::addColumn<bool>("running");  // when the choice is kept
    QTest::newRow("stopped") << false;
    QTest::newRow("running") << true;
}

// A service kept in the options is the one the next Start checks; a run
// under way keeps its service until it stops.
void TestServiceDialog::choiceTakesEffectAtTheNextStart()
{
    QFETCH(bool, running);
    const QString builtIn = QStringLiteral("http://127.0.0.1:9/");
    const QString webmail = QStringLiteral("https://webmail.example.org/");
    ManualClock clock;
    FakeWatchBrowser browser;
    Watch watch(browser, clock, builtIn);
    // Each call rereads the options file and the services folder, so a file written later is seen
    // by OnChoiceChanged.
    const auto choose = [&] {
        return ChooseService(ReadServiceOptions(optionsFile()), ServiceCatalog(m_dir->filePath("services")), builtIn);
    };
    ServiceSwitch serviceSwitch(watch, choose(), choose);
    QSignalSpy changed(&serviceSwitch, &ServiceSwitch::serviceChanged);
    if (running) {
        // The interval is 240000 ms (4 minutes). Advancing the clock by that much brings the next
        // check, which must still go to the built-in address.
        watch.start("alice", "secret", 240000);
        QCOMPARE(browser.navigations.last(), builtIn);
    }
    QVERIFY(WriteServiceOptions(optionsFile(), {QStringLiteral("roundcube"), webmail}));
    serviceSwitch.OnChoiceChanged();
    if (running) {
        // While a run is under way, the new choice waits and serviceChanged is not emitted.
        QVERIFY(serviceSwitch.isPending());
        QCOMPARE(changed.count(), 0);
        // The run's checks stay on its service.
        clock.Advance(240000);
        QCOMPARE(browser.navigations.last(), builtIn);
        watch.stop();
    }
    // Both rows reach one change here: at once when stopped, and at watch.stop() when running.
    QCOMPARE(changed.count(), 1);
    QVERIFY(serviceSwitch.current().description.has_value());
    watch.start("alice", "secret", 240000);
    QCOMPARE(browser.navigations.last(), webmail);
    QCOMPARE(browser.attachedSession()->entryUrl(), webmail);

    // The same choice kept again changes nothing.
    watch.stop();
    // Rereading an unchanged choice emits nothing, so the count stays at 1.
    serviceSwitch.OnChoiceChanged();
    QCOMPARE(changed.count(), 1);
    // Back to the built-in service.
    QVERIFY(WriteServiceOptions(optionsFile(), {QString::fromLatin1(kBuiltInServiceName), {}}));
    serviceSwitch.OnChoiceChanged();
    QCOMPARE(changed.count(), 2);
    watch.start("alice", "secret", 240000);
    QCOMPARE(browser.navigations.last(), builtIn);
}

QTEST_MAIN(TestServiceDialog)
#include "tst_service_dialog.moc"
