/*
 * Checks which mako modes MakoQuietModes reports as keeping this program's notifications from
 * showing, by running one table of configuration texts through it. Each row pairs a configuration
 * text with the modes expected, and do-not-disturb is in every expected set, even for an empty
 * configuration. A mode counts only when its section names just the mode, or the mode plus this
 * program's app name or desktop entry. Its last invisible setting must also be true.
 */
#include "desktop/MakoQuietModes.h"

#include <QtTest>

// Which of mako's modes keep the program's notifications from showing, as
// the user's configuration says.
class TestMakoQuietModes : public QObject {
    Q_OBJECT

private slots:
    void quietModes_data();
    void quietModes();
};

void TestMakoQuietModes::quietModes_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("quiet");
    const QStringList dndOnly{"do-not-disturb"};
    QTest::newRow("no configuration: do-not-disturb by its name") << QString() << dndOnly;
    QTest::newRow("a mode made invisible") << "font=Sans 10\n\n[mode=away]\ninvisible=1\n" << QStringList{"do-not-disturb", "away"};
    QTest::newRow("invisible=true, spaces, a comment")
        << "# quiet hours\n[mode=night]\n  invisible = true\n" << QStringList{"do-not-disturb", "night"};
    // The second section for the same mode sets invisible=0, so the mode is dropped: a later
    // setting overrides an earlier one.
    QTest::newRow("the last setting wins") << "[mode=away]\ninvisible=1\n[mode=away]\ninvisible=0\n" << dndOnly;
    QTest::newRow("a mode shown, not hidden") << "[mode=away]\nbackground-color=#000000\ninvisible=0\n" << dndOnly;
    QTest::newRow("for the program's notifications by name")
        << "[mode=work app-name=\"Larkspur Mail Checker\"]\ninvisible=1\n" << QStringList{"do-not-disturb", "work"};
    QTest::newRow("for the program's desktop entry")
        << "[desktop-entry=larkspur-mail-checker mode=work]\ninvisible=1\n" << QStringList{"do-not-disturb", "work"};
    // The mode is limited to another program's notifications, so it does not quiet this program.
    QTest::newRow("for another program only") << "[mode=work app-name=Firefox]\ninvisible=1\n" << dndOnly;
    // A criterion other than this program's name covers only some notifications, so the mode is
    // not counted as quiet.
    QTest::newRow("for some notifications only") << "[mode=work urgency=low]\ninvisible=1\n" << dndOnly;
    QTest::newRow("hidden placeholder, not a mode") << "[hidden]\ninvisible=1\n" << dndOnly;
    QTest::newRow("invisible at the top, outside any mode") << "invisible=1\n" << dndOnly;
    // The invisible=1 falls under the [urgency=high] section, which closes the mode's section, so
    // away is not counted.
    QTest::newRow("a section after the mode's is not the mode")
        << "[mode=away]\nborder-size=2\n[urgency=high]\ninvisible=1\n" << dndOnly;
}

void TestMakoQuietModes::quietModes()
{
    QFETCH(QString, config);
    QFETCH(QStringList, quiet);
    // Both the program's name and its desktop entry are passed, so sections filtered on either can
    // match; comparing sets ignores order.
    const QSet<QString> modes = MakoQuietModes(config, "Larkspur Mail Checker", "larkspur-mail-checker");
    QCOMPARE(modes, QSet<QString>(quiet.cbegin(), quiet.cend()));
}

QTEST_GUILESS_MAIN(TestMakoQuietModes)
#include "tst_mako_quiet_modes.moc"
