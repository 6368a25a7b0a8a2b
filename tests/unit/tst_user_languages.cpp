/*
 * Checks which translation UserLanguages picks from the preferred language tags and the .qm files
 * present. It also checks the shipped translations by loading them into the application and
 * comparing the texts of WatchStatusText and NewMailsNotificationSummary. Tests that install
 * translators or change the default locale put them back to C afterwards. The exception is the
 * last test, whose installed translators stay for the rest of the process.
 */
#include "desktop/UserLanguages.h"
#include "presentation/MailText.h"
#include "watch/WatchStatus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Which of the user's languages the program speaks, and what the shipped
// translations make of its texts.
class TestUserLanguages : public QObject {
    Q_OBJECT

private slots:
    void chosen_data();
    void chosen();
    void plurals_data();
    void plurals();
    void englishTimesUnderAnotherSystemLanguage();
    void installSpeaksTheLanguageWithQtsOwn();
};

void TestUserLanguages::chosen_data()
{
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QStringList{"de-DE", "de", "en"} << "de";
    QTest::newRow("German of Austria") << QStringList{"de-AT"} << "de";
    // An empty result means English, the untranslated texts. Here English ranks first, so German
    // is not chosen even though it is offered.
    QTest::newRow("English first") << QStringList{"en-US", "de"} << "";
    QTest::newRow("English of Britain first") << QStringList{"en_GB", "fr"} << "";
    QTest::newRow("C") << QStringList{"C"} << "";
    QTest::newRow("none") << QStringList{} << "";
    // No Swedish file exists, so both Swedish tags are passed over, and fr-CA falls back to the
    // plain "fr" file.
    QTest::newRow("untranslated, then French") << QStringList{"sv-SE", "sv", "fr-CA"} << "fr";
    // The region is kept only when a file exists for it, so "pt-BR" maps to the pt_BR file.
    QTest::newRow("Portuguese of Brazil") << QStringList{"pt-BR"} << "pt_BR";
    // Brazilian is not offered as Portugal's Portuguese: English instead.
    QTest::newRow("Portuguese of Portugal") << QStringList{"pt-PT"} << "";
    QTest::newRow("Polish by underscore") << QStringList{"pl_PL"} << "pl";
}

void TestUserLanguages::chosen()
{
    QFETCH(QStringList, preferred);
    QFETCH(QString, expected);
    // The files are left empty, so Chosen can only go by which file names exist in this folder.
    QTemporaryDir folder;
    for (const char* name : {"de", "fr", "pt_BR", "pl"}) {
        QFile file(folder.filePath(QStringLiteral("larkspur-mail-checker_%1.qm").arg(QLatin1String(name))));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(UserLanguages(preferred, folder.path()).Chosen(), expected);
}

void TestUserLanguages::plurals_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("mails");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("summary");
    // Polish plurals go by the last digits: 1 takes one form, 2 and 22 take "nowe", and 5 and 12
    // take "nowych", since numbers from 12 to 14 are excepted.
    QTest::newRow("pl 1") << "pl" << 1 << "Ostatnie sprawdzenie o 09:05: 1 nowa wiadomość" << "1 nowa wiadomość";
    QTest::newRow("pl 2") << "pl" << 2 << "Ostatnie sprawdzenie o 09:05: 2 nowe wiadomości" << "2 nowe wiadomości";
    QTest::newRow("pl 5") << "pl" << 5 << "Ostatnie sprawdzenie o 09:05: 5 nowych wiadomości" << "5 nowych wiadomości";
    QTest::newRow("pl 12") << "pl" << 12 << "Ostatnie sprawdzenie o 09:05: 12 nowych wiadomości" << "12 nowych wiadomości";
    QTest::newRow("pl 22") << "pl" << 22 << "Ostatnie sprawdzenie o 09:05: 22 nowe wiadomości" << "22 nowe wiadomości";
    // The summary of the "de 0" row is never compared, because the summary is checked only when
    // mails > 0.
    QTest::newRow("de 0") << "de" << 0 << "Letzte Prüfung um 09:05: keine neuen E-Mails" << "";
    QTest::newRow("de 1") << "de" << 1 << "Letzte Prüfung um 09:05: 1 neue E-Mail" << "1 neue E-Mail";
    QTest::newRow("de 3") << "de" << 3 << "Letzte Prüfung um 09:05: 3 neue E-Mails" << "3 neue E-Mails";
    // In French the colon has a no-break space before it.
    QTest::newRow("fr 2") << "fr" << 2 << "Dernière vérification à 09:05\u00a0: 2 nouveaux messages"
                          << "2 nouveaux messages";
}

void TestUserLanguages::plurals()
{
    QFETCH(QString, language);
    QFETCH(int, mails);
    QFETCH(QString, status);
    QFETCH(QString, summary);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("larkspur-mail-checker_") + language, QStringLiteral(LARKSPUR_TRANSLATIONS)));
    QCoreApplication::installTranslator(&translator);
    // The default locale also changes, so the time and numbers follow the language under test.
    QLocale::setDefault(QLocale(language));
    // Removing the translator and going back to C keeps each row, and the later tests, from
    // inheriting this row's language.
    const auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale::c());
    });
    WatchStatus last;
    last.kind = WatchStatus::LastCheck;
    last.at = QTime(9, 5);
    last.newMails = mails;
    QCOMPARE(WatchStatusText(last), status);
    if (mails > 0) {
        NewMailList list;
        for (int i = 0; i < mails; ++i)
            list.appendMail(QStringLiteral("sender"), QStringLiteral("subject"), QString());
        QCOMPARE(NewMailsNotificationSummary(list), summary);
    }
}

// A system in a language the program does not speak: the program speaks
// English, and its times are English ones, not the system's digits.
void TestUserLanguages::englishTimesUnderAnotherSystemLanguage()
{
    // With Arabic as the default locale, a time could come out in Arabic digits. Install finds no
    // translation and returns false, yet the time must still read 20:04.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    QVERIFY(!UserLanguages({QStringLiteral("ar-EG"), QStringLiteral("ar")}, QStringLiteral(LARKSPUR_TRANSLATIONS))
                 .Install(*QCoreApplication::instance()));
    WatchStatus last;
    last.kind = WatchStatus::LastCheck;
    last.at = QTime(20, 4);
    last.newMails = 2;
    QCOMPARE(WatchStatusText(last), QStringLiteral("Last check at 20:04: 2 new mails"));
}

// Last: the translators it installs stay for the rest of the process.
void TestUserLanguages::installSpeaksTheLanguageWithQtsOwn()
{
    QVERIFY(UserLanguages({QStringLiteral("de-DE")}, QStringLiteral(LARKSPUR_TRANSLATIONS)).Install(*QCoreApplication::instance()));
    // A default-constructed status gives the stopped text, now in German.
    QCOMPARE(WatchStatusText(WatchStatus()), QStringLiteral("Angehalten"));
    // Qt's own texts, e.g. the command line's help, in German too.
    QCOMPARE(QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."),
             QStringLiteral("Zeigt Hilfe zu den Kommandozeilenoptionen an."));
    // Install also makes German the default locale.
    QCOMPARE(QLocale().language(), QLocale::German);
}

QTEST_GUILESS_MAIN(TestUserLanguages)
#include "tst_user_languages.moc"
