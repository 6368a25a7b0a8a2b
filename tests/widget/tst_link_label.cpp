/*
 * Exercises the link label control and the URL-opening helpers beneath it with Qt Test. Most tests
 * build a LabelFixture whose injected opener and reporter record URLs and messages instead of
 * launching programs or showing boxes. They then drive hover events and clicks and check colours,
 * visited state, geometry and reports. The opener tests write small shell scripts into a temporary
 * directory that record their arguments, point private XDG folders or PATH at them, and check that
 * a URL full of shell metacharacters arrives as one argument and runs no command. The last tests
 * reach the About box from the main window's system menu or F1.
 */
#include "app/CCheckerDlg.h"
#include "controls/CLinkLabel.h"
#include "desktop/LinkOpenError.h"
#include "desktop/UrlOpener.h"
#include "support/IsolatedWindowConfig.h"
#include "support/MenuItem.h"
#include "support/PrivateXdgFolders.h"
#include "windows/CAboutDlg.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QElapsedTimer>
#include <QtTest>

#include <cmath>

namespace {

// One report the label asked its reporter to show, kept so tests can compare title, text and icon.
struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// A label placed in a parent, as a form places it, then taken over.
struct LabelFixture {
    // Declared before label so it is constructed first; as the Qt parent it also deletes the label
    // when the fixture ends.
    QWidget parent;
    // Owned by parent, not by the fixture, so no delete is needed.
    CLinkLabel* label = new CLinkLabel(&parent);
    // Every URL handed to the fake opener, in click order.
    QStringList opened;
    QList<Shown> shown;
    // The code the fake opener answers; tests change it between clicks to turn a later click into
    // a failure.
    int result = kOpenSucceeded;

    LabelFixture(const QString& text, const QRect& geometry, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
    {
        label->setText(text);
        label->setGeometry(geometry);
        label->setAlignment(alignment);
        // The fake opener calls done synchronously, so a click's whole success or failure path has
        // run by the time OnClicked returns.
        label->SetOpener([this](const QString& url, OpenDone done) {
            opened << url;
            done(result);
        });
        // Recording instead of showing a message box keeps failing clicks from blocking the test.
        label->SetReporter([this](QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon) {
            shown.append({title, text, icon});
        });
    }
};

// Sends the enter or leave event straight to the label, so hover state changes without moving a
// real mouse.
void Hover(CLinkLabel* label, bool over)
{
    if (over) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(label, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
    }
}

// Writes a program of the test's own: it records its arguments, one per
// line, whole in "<program>.args" (written aside and moved in), then runs
// `body`.
QString WriteRecordingProgram(const QTemporaryDir& dir, const QString& name, const QByteArray& body = {})
{
    // The file open and write are not checked here; a failure shows up later as a missing args
    // file.
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The arguments are written to a temporary file and then moved into place, so a reader polling
    // for "<program>.args" never sees half a list.
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n"
               + body + "\n");
    file.close();
    // Owner-only permissions with the execute bit, so the kernel runs it through the #! line.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Writes a web page program that records its arguments and makes it the
// default for text/html in a private set of XDG folders; answers where its
// arguments will be.
QString InstallRecordingHandler(const QTemporaryDir& dir, const QString& execArguments)
{
    // The name holds a space, so the Exec line below must quote the path for the handler to be
    // found at all.
    const QString script = WriteRecordingProgram(dir, "record handler.sh");
    UsePrivateXdgFolders(dir.path());
    QFile list(dir.filePath("config/mimeapps.list"));
    list.open(QIODevice::WriteOnly);
    list.write("[Default Applications]\ntext/html=recorder.desktop\n");
    QFile entry(dir.filePath("data/applications/recorder.desktop"));
    entry.open(QIODevice::WriteOnly);
    // execArguments goes in verbatim after the quoted script path, so rows can place %u or %U
    // wherever they like.
    entry.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=\"" + script.toUtf8() + "\" " + execArguments.toUtf8() + "\n");
    return script + ".args";
}

// A desktop opener that answers `code` at once.
UrlOpener Answering(int code)
{
    // The opener answers synchronously with the fixed code and ignores the URL.
    return [code](const QString&, OpenDone done) { done(code); };
}

// The code OpenUrlWithFallback answers when the desktop answers `desktop`.
int OpenedWithFallback(const QString& url, int desktop)
{
    // -1 marks no answer; the caller relies on OpenUrlWithFallback calling back before it returns,
    // otherwise -1 comes back.
    int code = -1;
    OpenUrlWithFallback(url, [&](int answer) { code = answer; }, Answering(desktop));
    return code;
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Splitting text that ends in a newline leaves one empty string at the end, which removeLast
    // drops: "a\nb\n" gives ["a","b",""], then ["a","b"]. An empty file gives [""], then [].
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeLast();
    return lines;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestLinkLabel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void urlAndTextFillEachOther();
    void colourRule();
    void equalColoursNeverChange();
    void failedClickBeepsReportsAndForgetsVisit();
    void fitToText_data();
    void fitToText();
    void fallbackPassesTheUrlAsOneArgument_data();
    void fallbackPassesTheUrlAsOneArgument();
    void fallbackFailures();
    void desktopOpenerAnswers_data();
    void desktopOpenerAnswers();
    void unopenableLinkSaysSo();
    void aboutBoxFromMenuAndF1_data();
    void aboutBoxFromMenuAndF1();
    void aboutLinkFailureKeepsTheBoxOpen();
};

void TestLinkLabel::initTestCase()
{
    // Runs once before all tests and sends QStandardPaths to test locations, so the user's real
    // configuration is not read or written.
    QStandardPaths::setTestModeEnabled(true);
}

void TestLinkLabel::urlAndTextFillEachOther()
{
    LabelFixture withText("https://larkspur.example/help", {10, 10, 200, 20});
    // This call fills whichever of URL and text is empty from the other, and sets tip, cursor and
    // underline.
    withText.label->PreSubclassWindow();
    QCOMPARE(withText.label->url(), QStringLiteral("https://larkspur.example/help"));
    QCOMPARE(withText.label->toolTip(), withText.label->url());
    QCOMPARE(withText.label->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(withText.label->font().underline());
    withText.label->OnClicked();
    QCOMPARE(withText.opened, QStringList{"https://larkspur.example/help"});

    // Empty text with the URL set before PreSubclassWindow shows the URL copied into the text.
    LabelFixture empty("", {10, 10, 200, 20});
    empty.label->SetUrl("mailto:someone@larkspur.example");
    empty.label->PreSubclassWindow();
    QCOMPARE(empty.label->text(), QStringLiteral("mailto:someone@larkspur.example"));

    // A URL set afterwards changes the tip and the click, not the text.
    withText.label->SetUrl("mailto:x@larkspur.example");
    QCOMPARE(withText.label->text(), QStringLiteral("https://larkspur.example/help"));
    QCOMPARE(withText.label->toolTip(), QStringLiteral("mailto:x@larkspur.example"));
}

void TestLinkLabel::colourRule()
{
    LabelFixture f("link", {0, 0, 50, 20});
    f.label->PreSubclassWindow();
    // The expected default link and visited colours; the hover colour comes from the palette's
    // Highlight role.
    const QColor link(0, 0, 238), visited(85, 26, 139);
    const QColor hover = f.label->palette().color(QPalette::Highlight);
    QCOMPARE(f.label->CtlColor(), link);
    Hover(f.label, true);
    QCOMPARE(f.label->CtlColor(), hover);
    QCOMPARE(f.label->palette().color(QPalette::WindowText), hover);
    f.label->OnClicked();
    QVERIFY(f.label->wasVisited());
    // Hover takes precedence over visited for as long as the mouse stays over the label.
    QCOMPARE(f.label->CtlColor(), hover); // the mouse is still over it
    Hover(f.label, false);
    // After leaving, the visited colour shows both from CtlColor and in the palette.
    QCOMPARE(f.label->CtlColor(), visited);
    QCOMPARE(f.label->palette().color(QPalette::WindowText), visited);
}

void TestLinkLabel::equalColoursNeverChange()
{
    LabelFixture f("support@larkspur.example", {0, 0, 150, 20});
    f.label->PreSubclassWindow();
    const QColor blue(0, 0, 238);
    // With link, hover and visited all equal, no state change may alter the drawn colour.
    f.label->SetColors(blue, blue, blue);
    QList<QColor> seen{f.label->palette().color(QPalette::WindowText)};
    Hover(f.label, true);
    seen << f.label->palette().color(QPalette::WindowText);
    f.label->OnClicked();
    seen << f.label->palette().color(QPalette::WindowText);
    Hover(f.label, false);
    seen << f.label->palette().color(QPalette::WindowText);
    // A failing click also leaves the colour alone, even though it clears the visited state.
    f.result = kOpenNoAssociation;
    f.label->OnClicked();
    seen << f.label->palette().color(QPalette::WindowText);
    // Five snapshots: start, hover, click, leave, failed click.
    QCOMPARE(seen, QList<QColor>(5, blue));
}

void TestLinkLabel::failedClickBeepsReportsAndForgetsVisit()
{
    LabelFixture f("mailto:a@larkspur.example", {0, 0, 150, 20});
    f.label->PreSubclassWindow();
    f.label->OnClicked();
    QVERIFY(f.label->wasVisited());
    // A failing answer; the expected message text below is the one the label builds for this code.
    f.result = 26;
    f.label->OnClicked();
    // The failure clears the visited state set by the first, successful click, and exactly one
    // report is made.
    QVERIFY(!f.label->wasVisited());
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown[0].text, QStringLiteral("Unable to open hyperlink:\n\nA sharing violation occurred. "));
    QCOMPARE(f.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(f.shown[0].title, QStringLiteral("LarkspurMailChecker"));
}

void TestLinkLabel::fitToText_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("rule");
    QTest::newRow("left, top") << int(Qt::AlignLeft | Qt::AlignTop) << "left";
    QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignTop) << "right";
    QTest::newRow("centre") << int(Qt::AlignHCenter | Qt::AlignTop) << "centre";
    // Left with vertical centring, which the test checks by the vertical rule.
    QTest::newRow("centre image") << int(Qt::AlignLeft | Qt::AlignVCenter) << "vcentre";
}

void TestLinkLabel::fitToText()
{
    QFETCH(int, alignment);
    QFETCH(QString, rule);
    // Odd width and height, so the halving below rounds down and the fitted box can end up one
    // pixel larger than the text.
    const QRect before(20, 30, 301, 41);
    LabelFixture f("support@larkspur.example", before, Qt::Alignment(alignment));
    f.label->PreSubclassWindow();
    // The whole pixels that hold the text in the underlined link font.
    const QFontMetricsF metrics(f.label->font(), f.label);
    // Text extents are rounded up to whole pixels before being compared with the geometry.
    const int cx = int(std::ceil(metrics.horizontalAdvance(f.label->text())));
    const int cy = int(std::ceil(metrics.height()));
    const QRect after = f.label->geometry();

    if (rule == "left") {
        QCOMPARE(after, QRect(before.topLeft(), QSize(cx, cy)));
    } else if (rule == "right") {
        // The right edge is kept: before.right() is 20 + 301 - 1 = 320, so the new left is 321 -
        // cx.
        QCOMPARE(after, QRect(before.right() + 1 - cx, before.top(), cx, cy));
    } else if (rule == "centre") {
        // Equal amounts are trimmed from each side: with cx = 150, shrink = (301 - 150) / 2 = 75
        // and the width becomes 301 - 150 = 151.
        const int shrink = (before.width() - cx) / 2;
        QCOMPARE(after, QRect(before.left() + shrink, before.top(), before.width() - 2 * shrink, cy));
    } else {
        // The same trimming applies vertically: with cy = 16, shrink = (41 - 16) / 2 = 12 and the
        // height becomes 41 - 24 = 17.
        const int shrink = (before.height() - cy) / 2;
        QCOMPARE(after, QRect(before.left(), before.top() + shrink, cx, before.height() - 2 * shrink));
    }
}

void TestLinkLabel::fallbackPassesTheUrlAsOneArgument_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("leading");
    // Arguments after %u are expected to be dropped, the one before it kept.
    QTest::newRow("%u") << "--new-tab %u --ignored" << QStringList{"--new-tab"};
    QTest::newRow("quoted %U") << "\"%U\"" << QStringList{};
    // With no placeholder, the URL is expected to follow the given arguments.
    QTest::newRow("no placeholder") << "--remote" << QStringList{"--remote"};
}

void TestLinkLabel::fallbackPassesTheUrlAsOneArgument()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, leading);
    QTemporaryDir dir;
    const QString record = InstallRecordingHandler(dir, exec);
    // Spaces, quotes, $(...), backticks and single quotes in one URL; if any shell expanded it,
    // the pwned file would appear or the URL would split.
    const QString url = "http://x.example/a b?c=\"d\";e=$(touch " + dir.filePath("pwned") + ")&f=`id` 'g'";
    // The desktop answers no association, so success here can only come from the fallback handler.
    QCOMPARE(OpenedWithFallback(url, kOpenNoAssociation), kOpenSucceeded);
    // The handler runs as a separate process, so its record is polled for.
    QTRY_VERIFY(QFile::exists(record));
    QCOMPARE(ReadLines(record), leading + QStringList{url});
    QVERIFY(!QFile::exists(dir.filePath("pwned")));
}

void TestLinkLabel::fallbackFailures()
{
    QTemporaryDir dir;
    // No default web page program: the desktop's answer stands.
    UsePrivateXdgFolders(dir.path());
    QCOMPARE(OpenedWithFallback("http://x.example/", kOpenNoAssociation), kOpenNoAssociation);
    QCOMPARE(OpenedWithFallback("http://x.example/", kOpenAssociationIncomplete), kOpenAssociationIncomplete);
    // The desktop's opener succeeding needs no fallback.
    QCOMPARE(OpenedWithFallback("http://x.example/", kOpenSucceeded), kOpenSucceeded);

    // StartProgram is checked three ways: an absolute path that does not exist, a bare name not
    // found on PATH, and an existing file without the execute bit.
    QCOMPARE(StartProgram({dir.filePath("no such program"), "u"}), kOpenFileNotFound);
    QCOMPARE(StartProgram({"larkspur-no-such-program-anywhere", "u"}), kOpenFileNotFound);
    QFile plain(dir.filePath("not-executable"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QCOMPARE(StartProgram({plain.fileName(), "u"}), kOpenAccessDenied);
}

void TestLinkLabel::desktopOpenerAnswers_data()
{
    // An empty body writes no script at all, so the opener path names a file that does not exist.
    QTest::addColumn<QByteArray>("body");  // empty: no opener at all
    QTest::addColumn<bool>("executable");
    QTest::addColumn<int>("expected");
    QTest::newRow("opened") << QByteArray("exit 0") << true << kOpenSucceeded;
    QTest::newRow("syntax error") << QByteArray("exit 1") << true << kOpenAssociationIncomplete;
    QTest::newRow("no such file") << QByteArray("exit 2") << true << kOpenFileNotFound;
    QTest::newRow("no program for it") << QByteArray("exit 3") << true << kOpenNoAssociation;
    QTest::newRow("action failed") << QByteArray("exit 4") << true << kOpenAssociationIncomplete;
    QTest::newRow("killed") << QByteArray("kill -9 $$") << true << kOpenAssociationIncomplete;
    // exec keeps the process alive for 30 seconds; the elapsed check below shows the answer comes
    // without waiting for it to exit.
    QTest::newRow("still running: opened") << QByteArray("exec sleep 30") << true << kOpenSucceeded;
    QTest::newRow("opener missing") << QByteArray() << true << kOpenFileNotFound;
    QTest::newRow("opener not executable") << QByteArray("exit 0") << false << kOpenAccessDenied;
}

// The desktop's opener runs without a shell, the URL its one argument, and
// how it ends is the answer; the window goes on meanwhile.
void TestLinkLabel::desktopOpenerAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, executable);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString opener = body.isEmpty() ? dir.filePath("no-opener") : WriteRecordingProgram(dir, "opener", body);
    if (!executable)
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner);
    const QString url = "mailto:a@larkspur.example?subject=x y;$(touch " + dir.filePath("pwned") + ")`id`";
    int code = -1;
    QElapsedTimer clock;
    clock.start();
    // Waiting runs the event loop, so the window keeps working while the opener runs.
    DesktopOpenUrl(url, [&](int answer) { code = answer; }, opener, 500);
    QTRY_VERIFY_WITH_TIMEOUT(code != -1, 5000);
    QCOMPARE(code, expected);
    QVERIFY(clock.elapsed() < 5000);
    // Only a script that actually ran wrote an args file; the recording line runs before the body,
    // so even the killed row records.
    if (executable && !body.isEmpty()) {
        QTRY_COMPARE(ReadLines(opener + ".args"), QStringList{url});
        QVERIFY(!QFile::exists(dir.filePath("pwned")));
    }
}

// A click on a link nothing can open: beep, the message for the desktop
// opener's answer, and no visited state. The opener is found on PATH as
// the desktop's would be.
void TestLinkLabel::unopenableLinkSaysSo()
{
    QTemporaryDir dir;
    UsePrivateXdgFolders(dir.path());  // and so no web page program to fall back on
    // A fake opener that exits 3, found first on PATH once the directory is prepended.
    WriteRecordingProgram(dir, "xdg-open", "exit 3");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8() + ':' + path);
    QWidget parent;
    auto* label = new CLinkLabel(&parent);
    label->setText("support@larkspur.example");
    QList<Shown> shown;
    label->SetReporter([&](QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon) {
        shown.append({title, text, icon});
    });
    label->PreSubclassWindow();
    label->SetUrl("mailto:support@larkspur.example");
    label->OnClicked();
    // The answer comes asynchronously from a real process, so the report is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 5000);
    // Restores PATH once the report is in, before the checks that may fail.
    qputenv("PATH", path);
    QCOMPARE(shown[0].text, OpenErrorMessage(kOpenNoAssociation));
    QVERIFY(!label->wasVisited());
    QCOMPARE(ReadLines(dir.filePath("xdg-open.args")), QStringList{"mailto:support@larkspur.example"});
}

void TestLinkLabel::aboutBoxFromMenuAndF1_data()
{
    QTest::addColumn<bool>("byF1");
    QTest::newRow("context menu") << false;
    QTest::newRow("F1") << true;
}

void TestLinkLabel::aboutBoxFromMenuAndF1()
{
    QFETCH(bool, byF1);
    QTemporaryDir dir;
    QWebEngineProfile profile;
    const auto parts = IsolatedWatch(&profile);
    CCheckerDlg window(IsolatedWindowConfig(dir.path(), &profile, *parts));
    window.OnInitDialog();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window's commands and the options, then a separator and About,
    // the last item.
    const QList<QAction*> items = window.findChild<QMenu*>("systemMenu")->actions();
    // MenuItem finds the action by its text; About must be the last item with a separator just
    // before it.
    const qsizetype about = items.indexOf(MenuItem(window.findChild<QMenu*>("systemMenu"), "&About LarkspurMailChecker..."));
    QCOMPARE(about, items.size() - 1);
    QVERIFY(items[about - 1]->isSeparator());
    QCOMPARE(items.first()->text(), QStringLiteral("Mi&nimize"));
    QCOMPARE(items[1]->text(), QStringLiteral("&Close"));

    QString caption, version, linkText, tip;
    QColor linkColour;
    bool ownerDisabled = false;
    // Opening the box blocks in its own event loop; this zero-delay timer fires inside that loop,
    // reads the box, then closes it with Escape.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        QVERIFY(about);
        caption = about->windowTitle();
        version = about->findChild<QLabel*>("versionLabel")->text();
        linkText = about->supportLink()->text();
        tip = about->supportLink()->toolTip();
        linkColour = about->supportLink()->palette().color(QPalette::WindowText);
        // Counts as disabled if the main window is disabled or is no longer the active modal
        // widget.
        ownerDisabled = !window.isEnabled() || QApplication::activeModalWidget() != &window;
        QTest::keyClick(about, Qt::Key_Escape);
    });
    if (byF1)
        QTest::keyClick(&window, Qt::Key_F1);
    else
        items[about]->trigger();
    QCOMPARE(caption, QStringLiteral("About LarkspurMailChecker"));
    QCOMPARE(version, QStringLiteral("LarkspurMailChecker Version 1.0"));
    QVERIFY(linkText.endsWith("@larkspur.example"));
    // The tip is the mailto URL built from the link text.
    QCOMPARE(tip, "mailto:" + linkText);
    QCOMPARE(linkColour, QColor(0, 0, 238));
    QVERIFY(ownerDisabled);
    // Escape closed the box and left no modal widget behind.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestLinkLabel::aboutLinkFailureKeepsTheBoxOpen()
{
    QStringList opened;
    QList<Shown> shown;
    // This opener refuses every URL synchronously, so the click's failure path runs inside
    // mouseClick.
    CAboutDlg about(nullptr, [&](const QString& url, OpenDone done) { opened << url; done(kOpenNoAssociation); },
                    [&](QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon) {
                        shown.append({title, text, icon});
                    });
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    CLinkLabel* link = about.supportLink();
    QCOMPARE(link->property("controlId").toInt(), 1015);
    // (2, 2) lies inside the label, so the click reaches it.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(opened, QStringList{"mailto:support@larkspur.example"});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, OpenErrorMessage(kOpenNoAssociation));
    QVERIFY(about.isVisible());
    // The failed link neither closes nor ends the dialog; its result stays 0.
    QCOMPARE(about.result(), 0);
    // OK ends it.
    QTest::keyClick(&about, Qt::Key_Return);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

// Builds the application object and runs every test slot in declaration order.
QTEST_MAIN(TestLinkLabel)
#include "tst_link_label.moc"
