/*
 * Tests the desktop-entry Exec handling in both directions: the autostart entry written for an
 * executable, and how a launcher reads an Exec line back through unescaping, splitting and
 * field-code expansion. The round trips through LaunchArguments require any path, however odd its
 * characters, to come back as the single argument it was. The autostart tests work in a temporary
 * folder, where they write the entry, read it back and remove it.
 */
#include "desktop/DesktopEntryExec.h"
#include "settings/Autostart.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads an entry's Exec line back as a launcher does: string escapes, then
// the command line, then the field codes.
QStringList LaunchArguments(const QString& entryText, const DesktopExecContext& context = {})
{
    // Only the first Exec= line counts, and mid(5) drops the key. A refused split or a missing
    // line gives a marker list, so a failing comparison shows a readable value.
    for (const QString& line : entryText.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec="))) {
            const std::optional<QStringList> split = SplitDesktopExec(DesktopStringUnescape(line.mid(5)));
            return split ? ExpandDesktopExecFieldCodes(*split, context) : QStringList{"<refused>"};
        }
    }
    return {"<no Exec>"};
}

} // namespace

class TestDesktopExec : public QObject {
    Q_OBJECT

private slots:
    void executableRoundTrip_data();
    void executableRoundTrip();
    void split_data();
    void split();
    void fieldCodes_data();
    void fieldCodes();
    void autostartWritesAndRemoves();
    void autostartMakesMissingFolder();
};

void TestDesktopExec::executableRoundTrip_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/usr/lib/larkspur-mail-checker/larkspur-mail-checker";
    QTest::newRow("blank and dollar") << "/home/j doe/$HOME apps/larkspur-mail-checker";
    QTest::newRow("quotes and backtick") << "/opt/it's \"here\"/`id`/checker";
    QTest::newRow("backslash and percent") << "/opt/a\\b/100%u/checker";
    QTest::newRow("shell characters") << "/opt/a;b|c&d>e<f*g?h#i(j)k~/checker";
    QTest::newRow("tab and newline") << "/opt/odd\tname\nhere/checker";
    QTest::newRow("leading blank folder") << "/ lead/checker";
}

void TestDesktopExec::executableRoundTrip()
{
    QFETCH(QString, path);
    const QString entry = Autostart::EntryText(path);
    // Blanks, quotes, dollar signs, backslashes, percent signs and control characters must all
    // survive escaping, so the launcher sees exactly one argument equal to the path.
    QCOMPARE(LaunchArguments(entry), QStringList{path});
    // The entry stays one line per key whatever the path holds.
    QCOMPARE(entry.count(QLatin1Char('\n')), 8);
}

void TestDesktopExec::split_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("refused");

    // A run of blanks separates arguments only once, and field codes pass through splitting
    // untouched.
    QTest::newRow("blanks separate") << "firefox  --new-window %u" << QStringList{"firefox", "--new-window", "%u"} << false;
    QTest::newRow("quoted with blank") << "\"/opt/my browser/run\" %U" << QStringList{"/opt/my browser/run", "%U"} << false;
    // Inside double quotes a backslash may escape a double quote, backtick, dollar or backslash;
    // the \q row shows that another escaped character refuses the line.
    QTest::newRow("escapes in quotes") << R"("a\"b\`c\$d\\e")" << QStringList{R"(a"b`c$d\e)"} << false;
    // A quoted part joins the text around it into one argument.
    QTest::newRow("quoted part joins") << "pre\"fix x\"post" << QStringList{"prefix xpost"} << false;
    QTest::newRow("unbalanced quote") << "\"/opt/run %u" << QStringList{} << true;
    QTest::newRow("bad escape in quotes") << R"("a\qb")" << QStringList{} << true;
    // A line of blanks holds no program and is refused.
    QTest::newRow("empty") << "   " << QStringList{} << true;
}

void TestDesktopExec::split()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, arguments);
    QFETCH(bool, refused);
    const std::optional<QStringList> split = SplitDesktopExec(commandLine);
    QCOMPARE(!split.has_value(), refused);
    if (split)
        QCOMPARE(*split, arguments);
}

void TestDesktopExec::fieldCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("expanded");

    // The URL's & and = must come through unchanged.
    const QStringList one{"http://a/?x=1&y=2"};
    const QStringList two{"http://a/", "http://b/"};
    QTest::newRow("%u one") << QStringList{"b", "%u"} << one << QStringList{"b", one[0]};
    // A %u with no URL removes the whole argument, and %F does the same.
    QTest::newRow("%u none drops it") << QStringList{"b", "%u"} << QStringList{} << QStringList{"b"};
    QTest::newRow("%U all") << QStringList{"b", "%U"} << two << QStringList{"b", "http://a/", "http://b/"};
    QTest::newRow("%F none") << QStringList{"b", "%F", "x"} << QStringList{} << QStringList{"b", "x"};
    QTest::newRow("%% literal") << QStringList{"b", "100%%"} << QStringList{} << QStringList{"b", "100%"};
    // %i expands into two arguments, --icon and the icon name; %c gives the name and %k the
    // entry's path.
    QTest::newRow("%i with icon") << QStringList{"b", "%i"} << QStringList{} << QStringList{"b", "--icon", "web"};
    QTest::newRow("%c and %k") << QStringList{"b", "--class=%c", "%k"} << QStringList{} << QStringList{"b", "--class=Web", "/usr/share/applications/web.desktop"};
    QTest::newRow("deprecated %d goes") << QStringList{"b", "%d", "x"} << QStringList{} << QStringList{"b", "x"};
}

void TestDesktopExec::fieldCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, urls);
    QFETCH(QStringList, expanded);
    // The context holds, in order, the URLs, the icon web, the name Web and the entry's path.
    const DesktopExecContext context{urls, "web", "Web", "/usr/share/applications/web.desktop"};
    QCOMPARE(ExpandDesktopExecFieldCodes(arguments, context), expanded);
}

void TestDesktopExec::autostartWritesAndRemoves()
{
    QTemporaryDir dir;
    const Autostart autostart(dir.path());
    const QString executable = "/home/j doe/$bin/larkspur-mail-checker";
    QVERIFY(!autostart.isLaunchAtStartupEnabled());
    // Enabling writes the entry into the folder given to Autostart and reports success.
    QVERIFY(autostart.setLaunchAtStartup(true, executable));
    QVERIFY(autostart.isLaunchAtStartupEnabled());

    QFile entry(autostart.entryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    QCOMPARE(LaunchArguments(text), QStringList{executable});
    // What a desktop reads besides Exec.
    QSettings parsed(autostart.entryPath(), QSettings::IniFormat);
    QCOMPARE(parsed.value("Desktop Entry/Type").toString(), QStringLiteral("Application"));
    QCOMPARE(parsed.value("Desktop Entry/Name").toString(), QStringLiteral("Larkspur Mail Checker"));

    // Disabling removes the file, and disabling again still reports success.
    QVERIFY(autostart.setLaunchAtStartup(false, executable));
    QVERIFY(!QFile::exists(autostart.entryPath()));
    QVERIFY(autostart.setLaunchAtStartup(false, executable)); // nothing to remove
}

void TestDesktopExec::autostartMakesMissingFolder()
{
    QTemporaryDir dir;
    // Neither the autostart folder nor its parent exists yet, so enabling must create them.
    const Autostart autostart(dir.filePath("config/autostart"));
    QVERIFY(autostart.setLaunchAtStartup(true, "/bin/checker"));
    QVERIFY(autostart.isLaunchAtStartupEnabled());
}

QTEST_GUILESS_MAIN(TestDesktopExec)
#include "tst_desktop_exec.moc"
