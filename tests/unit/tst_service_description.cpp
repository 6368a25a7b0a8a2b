#include "app/ServiceChoice.h"
#include "session/DescribedSession.h"
#include "session/ServiceCatalog.h"
#include "session/ServiceDescription.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The shipped Roundcube description as JSON, for a test to change.
QJsonObject Roundcube()
{
    QFile file(QStringLiteral(":/services/roundcube.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray Changed(const QString& section, const QString& key, const QJsonValue& value)
{
    QJsonObject root = Roundcube();
    if (section.isEmpty()) {
        root.insert(key, value);
    } else {
        QJsonObject inner = root.value(section).toObject();
        inner.insert(key, value);
        root.insert(section, inner);
    }
    return QJsonDocument(root).toJson();
}

} // namespace

// Reading a service description: the shipped one whole, and every fault
// refused with a sentence that names the file and the field; the choice of
// service falls back on the built-in one where the description or the
// address cannot be had.
class TestServiceDescription : public QObject {
    Q_OBJECT

private slots:
    void shippedRoundcubeReads();
    void faultsAreRefusedSayingWhatAndWhere_data();
    void faultsAreRefusedSayingWhatAndWhere();
    void selectors_data();
    void selectors();
    void addresses_data();
    void addresses();
    void hintByLanguage();
    void choiceFallsBackOnTheBuiltInService_data();
    void choiceFallsBackOnTheBuiltInService();
    void userDescriptionTakesTheShippedOnesPlace();
};

void TestServiceDescription::shippedRoundcubeReads()
{
    const DescriptionReading reading = ServiceCatalog(QString()).find(QStringLiteral("roundcube"));
    if (const auto* problem = std::get_if<QString>(&reading))
        QFAIL(qPrintable(*problem));
    const ServiceDescription& description = std::get<ServiceDescription>(reading);
    QCOMPARE(description.loginPage, QStringLiteral("body.task-login"));
    QCOMPARE(description.unreadClass, QStringLiteral("unread"));
    QVERIFY(description.refusedTexts.contains(QStringLiteral("Login failed.")));
    QVERIFY(description.lockedTexts.contains(QStringLiteral("Too many failed login attempts. Try again later.")));
    // Not in one language only.
    QVERIFY(description.refusedTexts.size() > 20);
    QVERIFY(description.lockedTexts.size() > 20);
    for (const auto& [name, selector] : description.selectors())
        QVERIFY2(IsSafeSelector(selector), qPrintable(name));
    QVERIFY(ServiceCatalog(QString()).names().contains(QStringLiteral("roundcube")));
}

void TestServiceDescription::faultsAreRefusedSayingWhatAndWhere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");

    QTest::newRow("not JSON") << QByteArray("{\"format\": 1,") << QStringLiteral("is not JSON");
    QTest::newRow("a list") << QByteArray("[]") << QStringLiteral("holds no description");
    QTest::newRow("another format") << Changed(QString(), QStringLiteral("format"), 2) << QStringLiteral("\"format\" must be 1");
    QTest::newRow("no pages") << Changed(QString(), QStringLiteral("pages"), QStringLiteral("x")) << QStringLiteral("\"pages\" must be an object");
    QTest::newRow("a rule for a selector")
        << Changed(QStringLiteral("login"), QStringLiteral("user"), QStringLiteral("#u { color: red }"))
        << QStringLiteral("\"login.user\" is not a selector");
    QTest::newRow("a bracket left open")
        << Changed(QStringLiteral("inbox"), QStringLiteral("subject"), QStringLiteral("a[href"))
        << QStringLiteral("\"inbox.subject\" is not a selector");
    QTest::newRow("a quote left open")
        << Changed(QStringLiteral("inbox"), QStringLiteral("row"), QStringLiteral("tr[title=\"x]"))
        << QStringLiteral("\"inbox.row\" is not a selector");
    QTest::newRow("markup") << Changed(QStringLiteral("pages"), QStringLiteral("login"), QStringLiteral("</script>"))
                            << QStringLiteral("\"pages.login\" is not a selector");
    QTest::newRow("an empty selector") << Changed(QStringLiteral("pages"), QStringLiteral("inbox"), QStringLiteral(" "))
                                       << QStringLiteral("\"pages.inbox\" must be a text");
    QTest::newRow("a number for a selector") << Changed(QStringLiteral("login"), QStringLiteral("form"), 3)
                                             << QStringLiteral("\"login.form\" must be a text");
    QTest::newRow("a class of two words")
        << Changed(QStringLiteral("inbox"), QStringLiteral("unreadClass"), QStringLiteral("un read"))
        << QStringLiteral("\"inbox.unreadClass\" is not a class or attribute name");
    QTest::newRow("texts not a list") << Changed(QStringLiteral("login"), QStringLiteral("locked"), QStringLiteral("x"))
                                      << QStringLiteral("\"login.locked\" must be a list of texts");
    QTest::newRow("an address of another scheme")
        << Changed(QString(), QStringLiteral("address"), QStringLiteral("file:///etc/passwd"))
        << QStringLiteral("\"address\" is not an http or https address");
    QTest::newRow("an address with a password")
        << Changed(QString(), QStringLiteral("address"), QStringLiteral("https://me:secret@webmail.example.org/"))
        << QStringLiteral("\"address\" is not an http or https address");
}

void TestServiceDescription::faultsAreRefusedSayingWhatAndWhere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    const DescriptionReading reading = ReadServiceDescription(bytes, QStringLiteral("/home/u/services/mine.json"));
    const auto* sentence = std::get_if<QString>(&reading);
    QVERIFY2(sentence, "the description was taken");
    QVERIFY2(sentence->contains(said), qPrintable(*sentence));
    QVERIFY2(sentence->startsWith(QStringLiteral("/home/u/services/mine.json")), qPrintable(*sentence));
}

void TestServiceDescription::selectors_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<bool>("safe");
    QTest::newRow("classes") << QStringLiteral("body.task-mail.action-none") << true;
    QTest::newRow("child and list") << QStringLiteral("#messagelist > tbody > tr, .listing-info:not(.hidden)") << true;
    QTest::newRow("attribute with quotes") << QStringLiteral("a[href^=\"./?_task=mail\"]") << true;
    QTest::newRow("braces in quotes") << QStringLiteral("a[title=\"{x}\"]") << true;
    QTest::newRow("rule") << QStringLiteral("a{}") << false;
    QTest::newRow("at-rule") << QStringLiteral("@import url(x)") << false;
    QTest::newRow("comment") << QStringLiteral("a/**/b") << false;
    QTest::newRow("escape") << QStringLiteral("a\\62") << false;
    QTest::newRow("closing bracket first") << QStringLiteral("a]b[") << false;
    QTest::newRow("parenthesis open") << QStringLiteral("tr:not(.x") << false;
    QTest::newRow("semicolon") << QStringLiteral("a;b") << false;
    QTest::newRow("newline") << QStringLiteral("a\nb") << false;
}

void TestServiceDescription::selectors()
{
    QFETCH(QString, selector);
    QFETCH(bool, safe);
    QCOMPARE(IsSafeSelector(selector), safe);
}

void TestServiceDescription::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("webmail");
    QTest::newRow("https") << QStringLiteral("https://webmail.example.org/") << true;
    QTest::newRow("http with port") << QStringLiteral("http://127.0.0.1:8780/") << true;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("no host") << QStringLiteral("https:///x") << false;
    QTest::newRow("user name") << QStringLiteral("https://me@webmail.example.org/") << false;
    QTest::newRow("words") << QStringLiteral("webmail") << false;
}

void TestServiceDescription::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, webmail);
    QCOMPARE(IsWebmailAddress(address), webmail);
}

void TestServiceDescription::hintByLanguage()
{
    const DescriptionReading reading = ServiceCatalog(QString()).find(QStringLiteral("roundcube"));
    const ServiceDescription& description = std::get<ServiceDescription>(reading);
    QVERIFY(description.hint(QStringLiteral("de_DE")).startsWith(QStringLiteral("Ihr Benutzername")));
    QVERIFY(description.hint(QStringLiteral("pt_BR")).startsWith(QStringLiteral("Seu nome")));
    QVERIFY(description.hint(QStringLiteral("sv_SE")).startsWith(QStringLiteral("Your user name")));
    QVERIFY(ServiceDescription{}.hint(QStringLiteral("de")).isEmpty());
}

void TestServiceDescription::choiceFallsBackOnTheBuiltInService_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("described");
    QTest::addColumn<QString>("problem");
    QTest::newRow("built-in by name") << QStringLiteral("larkspur") << QString() << false << QString();
    QTest::newRow("none chosen") << QString() << QString() << false << QString();
    QTest::newRow("roundcube") << QStringLiteral("roundcube") << QStringLiteral("https://webmail.example.org/") << true
                               << QString();
    QTest::newRow("roundcube without address") << QStringLiteral("roundcube") << QString() << false
                                               << QStringLiteral("needs the webmail's address");
    QTest::newRow("roundcube on ftp") << QStringLiteral("roundcube") << QStringLiteral("ftp://webmail.example.org/")
                                      << false << QStringLiteral("not an http or https address");
    QTest::newRow("unknown service") << QStringLiteral("nosuch") << QStringLiteral("https://webmail.example.org/")
                                     << false << QStringLiteral("There is no service \"nosuch\"");
    QTest::newRow("a name with a folder") << QStringLiteral("../roundcube") << QStringLiteral("https://x.example/")
                                          << false << QStringLiteral("is not the name of a service");
    QTest::newRow("broken user description") << QStringLiteral("broken") << QStringLiteral("https://x.example/")
                                             << false << QStringLiteral("broken.json is not JSON");
}

void TestServiceDescription::choiceFallsBackOnTheBuiltInService()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(bool, described);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("broken.json")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();

    const ServiceChoice choice = ChooseService({name, url}, ServiceCatalog(folder.path()), QStringLiteral("http://built.in/"));
    QCOMPARE(choice.description.has_value(), described);
    QCOMPARE(choice.entryUrl, described ? url : QStringLiteral("http://built.in/"));
    if (problem.isEmpty())
        QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
    else
        QVERIFY2(choice.problem.contains(problem), qPrintable(choice.problem));
    // The built-in service's hint stays its own; a described one gives its own.
    QCOMPARE(choice.hint(QStringLiteral("(built-in hint)"), QStringLiteral("en")) == QLatin1String("(built-in hint)"),
             !described);
}

void TestServiceDescription::userDescriptionTakesTheShippedOnesPlace()
{
    QTemporaryDir folder;
    QJsonObject mine = Roundcube();
    mine.insert(QStringLiteral("name"), QStringLiteral("Our Roundcube"));
    mine.insert(QStringLiteral("hint"), QStringLiteral("Your staff number"));
    QFile file(folder.filePath(QStringLiteral("roundcube.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(mine).toJson());
    file.close();

    const ServiceCatalog catalog(folder.path());
    QCOMPARE(catalog.names().count(QStringLiteral("roundcube")), 1);
    const DescriptionReading reading = catalog.find(QStringLiteral("roundcube"));
    QCOMPARE(std::get<ServiceDescription>(reading).name, QStringLiteral("Our Roundcube"));
    QCOMPARE(std::get<ServiceDescription>(reading).hint(QStringLiteral("de")), QStringLiteral("Your staff number"));
}

QTEST_GUILESS_MAIN(TestServiceDescription)
#include "tst_service_description.moc"
