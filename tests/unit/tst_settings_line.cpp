/*
 * Checks how the one-line settings file is split, read into CheckerSettings, formatted back and
 * stored. SettingsLineFields splits the raw bytes of the first line into fields.
 * CheckerSettings::fromFile builds settings from those bytes on top of the values the window
 * already shows, and toLine formats them back. WriteSettingsFile and ReadSettingsFile move the
 * line to and from disk. Each *_data table feeds the slot of the same name, which QtTest runs once
 * per row, and the disk tests each work in a fresh temporary folder.
 */
#include "settings/CheckerSettings.h"
#include "settings/SettingsFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Lets QtTest hold CheckerSettings in a data column, as roundTrip_data's addColumn and roundTrip's
// QFETCH need.
Q_DECLARE_METATYPE(CheckerSettings)

class TestSettingsLine : public QObject {
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void read_data();
    void read();
    void unreachedFieldsKeepTheirValues();
    void roundTrip_data();
    void roundTrip();
    void format_data();
    void format();
    void writeReplacesWholeFile();
    void killedBeforeCommitKeepsOldFile();
    void unreadableFileGivesNothing();
};

// These rows pin the splitting rules. Only the first line counts, and it ends at LF or CR LF but
// not at a lone CR. Commas split the fields, except that the seventh field takes the rest of the
// line, commas and all.
void TestSettingsLine::fields_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty file") << QByteArray() << QStringList();
    // An empty first line gives no fields at all, not one empty field, even though later lines
    // hold data.
    QTest::newRow("empty first line") << QByteArray("\n1,1,1") << QStringList();
    QTest::newRow("one field") << QByteArray("0") << QStringList{"0"};
    QTest::newRow("LF ends the line") << QByteArray("1,0\n0,1") << QStringList{"1", "0"};
    QTest::newRow("CR LF ends the line") << QByteArray("1,0,1,1,4,jdoe,AB\r\nx") << QStringList{"1", "0", "1", "1", "4", "jdoe", "AB"};
    // Two commas with nothing around them give three empty fields, so an empty field still counts
    // toward how far a line reaches.
    QTest::newRow("k commas give k+1 fields") << QByteArray(",,") << QStringList{"", "", ""};
    QTest::newRow("trailing comma opens an empty field") << QByteArray("1,0,0,0,4,jdoe,") << QStringList{"1", "0", "0", "0", "4", "jdoe", ""};
    // The user ID holds no comma; an older plain password may: the seventh
    // field is the rest of the line.
    QTest::newRow("plain password with commas") << QByteArray("1,0,0,0,4,a,b,c,d") << QStringList{"1", "0", "0", "0", "4", "a", "b,c,d"};
    QTest::newRow("password of commas only") << QByteArray("1,0,1,0,4,a,,,") << QStringList{"1", "0", "1", "0", "4", "a", ",,"};
    QTest::newRow("lone CR stays in the line") << QByteArray("1,a\rb") << QStringList{"1", "a\rb"};
    QTest::newRow("UTF-8 text") << QByteArray("1,0,0,0,4,j\xc3\xb6rg,") << QStringList{"1", "0", "0", "0", "4", QStringLiteral("j\u00f6rg"), ""};
}

void TestSettingsLine::fields()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QCOMPARE(SettingsLineFields(content), expected);
}

// The fields as the window takes them: "-" for a field the line does not
// reach, then boxes as 0/1, the interval in minutes, the ID, the password.
void TestSettingsLine::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // Six dashes stand for the unreached fields. The password follows, and read() always prints
    // it, even when it is empty, which is why the text ends in a space.
    QTest::newRow("empty file") << QByteArray() << "- - - - - - ";
    QTest::newRow("three boxes") << QByteArray("1,0,1") << "1 0 1 - - - ";
    QTest::newRow("whole line") << QByteArray("1,0,1,1,9,jdoe,AB") << "1 0 1 1 9 jdoe AB";
    // A box reads as ticked when atoi gives nonzero: " 2" gives 2 and "-1" gives -1, both ticked,
    // "x" gives 0, and "07" gives 7, ticked. The line reaches four fields, so the interval and ID
    // show dashes.
    QTest::newRow("boxes read as atoi reads them") << QByteArray(" 2,x,-1,07") << "1 0 1 1 - - ";
    // The interval field is reached but empty, so intervalMinutes() falls back to 4, while the ID
    // after it is still read.
    QTest::newRow("empty interval: the default") << QByteArray("0,0,0,0,,jdoe") << "0 0 0 0 4 jdoe ";
    QTest::newRow("interval 0: the shortest") << QByteArray("0,0,0,0,0") << "0 0 0 0 1 - ";
    // An interval this far out of range is held at 35791 minutes.
    QTest::newRow("huge interval: the longest") << QByteArray("0,0,0,0,99999999999") << "0 0 0 0 35791 - ";
    QTest::newRow("plain password with commas") << QByteArray("1,0,1,0,4,a,b,c") << "1 0 1 0 4 a b,c";
}

void TestSettingsLine::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    // fromFile is called with no second argument; field() below masks every field it does not
    // reach, so their defaults do not matter here.
    const CheckerSettings line = CheckerSettings::fromFile(content);
    const qsizetype reached = SettingsLineFields(content).size();
    // Indexes 0 to 5 at or past the reached count become "-". The password is passed in directly
    // and skips this check.
    const auto field = [&](qsizetype index, const QString& value) { return index < reached ? value : QStringLiteral("-"); };
    const QString said = QStringList{field(0, QString::number(line.minimizeToTray)),
                                     field(1, QString::number(line.startWithWindows)),
                                     field(2, QString::number(line.savePassword)),
                                     field(3, QString::number(line.autoLogin)),
                                     field(4, QString::number(line.intervalMinutes())),
                                     field(5, line.userId), line.password}
                             .join(QLatin1Char(' '));
    QCOMPARE(said, expected);
}

// A field the line does not reach keeps what the window had.
void TestSettingsLine::unreachedFieldsKeepTheirValues()
{
    const CheckerSettings shown{true, false, true, true, "9", "shown", ""};
    // Only the two boxes the line reaches change; the rest keep shown's values.
    QCOMPARE(CheckerSettings::fromFile("0,1", shown), (CheckerSettings{false, true, true, true, "9", "shown", ""}));
    QCOMPARE(CheckerSettings::fromFile("", shown), shown);
    // A reached but empty interval replaces shown's "9" with "", and the password comes from the
    // line even though shown had none.
    QCOMPARE(CheckerSettings::fromFile("0,1,0,0,,jdoe,AB", shown), (CheckerSettings{false, true, false, false, "", "jdoe", "AB"}));
}

// Every field, one row each, at values that matter: written and read again
// it is the same, and the line read and written again is the same bytes.
void TestSettingsLine::roundTrip_data()
{
    QTest::addColumn<CheckerSettings>("settings");
    QTest::addColumn<QString>("line");
    const CheckerSettings base{false, false, false, false, "4", "jdoe", ""};
    // Copies base and sets one member through a pointer to member, so each row differs from base
    // in exactly one field.
    const auto with = [&](auto CheckerSettings::*field, auto value) {
        CheckerSettings changed = base;
        changed.*field = value;
        return changed;
    };
    QTest::newRow("none ticked") << base << "0,0,0,0,4,jdoe,";
    QTest::newRow("minimize to tray") << with(&CheckerSettings::minimizeToTray, true) << "1,0,0,0,4,jdoe,";
    QTest::newRow("start with the desktop") << with(&CheckerSettings::startWithWindows, true) << "0,1,0,0,4,jdoe,";
    QTest::newRow("save password") << with(&CheckerSettings::savePassword, true) << "0,0,1,0,4,jdoe,";
    QTest::newRow("automatic login") << with(&CheckerSettings::autoLogin, true) << "0,0,0,1,4,jdoe,";
    QTest::newRow("interval as typed") << with(&CheckerSettings::interval, QStringLiteral("007")) << "0,0,0,0,007,jdoe,";
    QTest::newRow("empty interval") << with(&CheckerSettings::interval, QString()) << "0,0,0,0,,jdoe,";
    QTest::newRow("user ID in UTF-8") << with(&CheckerSettings::userId, QStringLiteral("j\u00f6rg")) << QStringLiteral("0,0,0,0,4,j\u00f6rg,");
    QTest::newRow("empty user ID") << with(&CheckerSettings::userId, QString()) << "0,0,0,0,4,,";
    QTest::newRow("sealed password") << with(&CheckerSettings::password, QStringLiteral("53A0FF")) << "0,0,0,0,4,jdoe,53A0FF";
    // The commas in the last field come back intact because the seventh field runs to the end of
    // the line.
    QTest::newRow("plain password with commas") << with(&CheckerSettings::password, QStringLiteral("a,b,,c,")) << "0,0,0,0,4,jdoe,a,b,,c,";
    QTest::newRow("everything") << CheckerSettings{true, true, true, true, "35791", "jdoe", "0A1B"} << "1,1,1,1,35791,jdoe,0A1B";
}

void TestSettingsLine::roundTrip()
{
    QFETCH(CheckerSettings, settings);
    QFETCH(QString, line);
    QCOMPARE(settings.toLine(), line);
    // Field by field, so that a failure names the field.
    const CheckerSettings read = CheckerSettings::fromFile(line.toUtf8(), {true, true, true, true, "x", "x", "x"});
    QCOMPARE(read.minimizeToTray, settings.minimizeToTray);
    QCOMPARE(read.startWithWindows, settings.startWithWindows);
    QCOMPARE(read.savePassword, settings.savePassword);
    QCOMPARE(read.autoLogin, settings.autoLogin);
    QCOMPARE(read.interval, settings.interval);
    QCOMPARE(read.userId, settings.userId);
    QCOMPARE(read.password, settings.password);
    QCOMPARE(read.toLine(), line);
}

void TestSettingsLine::format_data()
{
    QTest::addColumn<int>("minimize");
    QTest::addColumn<int>("autostart");
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("autoLogin");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("line");

    QTest::newRow("defaults with a user") << 1 << 0 << 0 << 0 << "4" << "jdoe" << "" << "1,0,0,0,4,jdoe,";
    QTest::newRow("all ticked") << 1 << 1 << 1 << 1 << "15" << "jdoe" << "0A1B" << "1,1,1,1,15,jdoe,0A1B";
    // 7, -1 and 2 all become true through the != 0 tests in format(), so toLine writes 1 for each.
    // The empty interval, ID and password leave empty fields.
    QTest::newRow("non-zero flags become 1") << 7 << -1 << 0 << 2 << "" << "" << "" << "1,1,0,1,,,";
    QTest::newRow("interval as typed") << 0 << 0 << 0 << 0 << "007" << "x" << "" << "0,0,0,0,007,x,";
}

void TestSettingsLine::format()
{
    QFETCH(int, minimize);
    QFETCH(int, autostart);
    QFETCH(int, save);
    QFETCH(int, autoLogin);
    QFETCH(QString, interval);
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(QString, line);
    const CheckerSettings settings{minimize != 0, autostart != 0, save != 0, autoLogin != 0, interval, userId, password};
    QCOMPARE(settings.toLine(), line);
}

void TestSettingsLine::writeReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.dat");
    // A long line is written first, then a shorter one; if the second write only overwrote in
    // place, the tail of the long ID would remain.
    QVERIFY(WriteSettingsFile(path, "1,0,0,0,4,a-much-longer-user-id,"));
    QVERIFY(WriteSettingsFile(path, "0,0,0,0,4,b,"));
    QCOMPARE(ReadSettingsFile(path).value(), QByteArray("0,0,0,0,4,b,"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.dat"});
}

void TestSettingsLine::killedBeforeCommitKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.dat");
    const QByteArray old = "1,0,1,1,4,jdoe,00FF";
    QVERIFY(WriteSettingsFile(path, QString::fromLatin1(old)));

    // The write runs in a child process, so the kill ends only the child, and the parent then
    // checks what is on disk.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The new line is written but not yet in place when the process dies.
        SettingsWriteSeam killedAtCommit;
        // SIGKILL cannot be caught or ignored, so the child stops inside the hook with no chance
        // to finish the write.
        killedAtCommit.beforeCommit = [] { raise(SIGKILL); };
        WriteSettingsFile(path, "0,1,0,0,99,someone-else,", {}, killedAtCommit);
        // _exit skips exit handlers and the buffered output the child inherited from the test
        // process. Reaching this line means the hook did not kill the child, which the parent's
        // signal check then catches.
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A normal exit would mean the write ran to its end, and the next check would then prove
    // nothing.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(ReadSettingsFile(path).value(), old);
}

void TestSettingsLine::unreadableFileGivesNothing()
{
    QTemporaryDir dir;
    QVERIFY(!ReadSettingsFile(dir.filePath("config.dat")));
    // A folder in the file's place can be neither read nor replaced.
    QVERIFY(QDir(dir.path()).mkdir("config.dat"));
    QVERIFY(!ReadSettingsFile(dir.filePath("config.dat")));
    QVERIFY(!WriteSettingsFile(dir.filePath("config.dat"), "1,0,0,0,4,x,"));
}

QTEST_GUILESS_MAIN(TestSettingsLine)
#include "tst_settings_line.moc"
