/*
 * Checks three link-opening helpers: OpenErrorMessage, which turns a numeric open error into
 * dialog text; HtmlHandlerCommand, which expands a desktop entry's Exec line into arguments for
 * one URL; and FindDefaultHtmlHandler, which reads mimeapps.list and the matching desktop entry.
 * The last test points the XDG folders at "config" and "data" under a temporary directory and
 * writes both files there.
 */
#include "desktop/HtmlHandler.h"
#include "desktop/LinkOpenError.h"
#include "support/PrivateXdgFolders.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLinkOpen : public QObject {
    Q_OBJECT

private slots:
    void errorTexts_data();
    void errorTexts();
    void handlerCommand_data();
    void handlerCommand();
    void defaultHandlerFromMimeApps();
};

void TestLinkOpen::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Each message starts with the same heading and a blank line; a known code adds its table
    // text, line breaks included.
    QTest::newRow("0") << 0 << "Unable to open hyperlink:\n\nThe operating system is out\nof memory or resources.";
    QTest::newRow("2") << 2 << "Unable to open hyperlink:\n\nThe specified file was not found.";
    // The table text for 26 ends in a blank, which the message keeps.
    QTest::newRow("26, trailing blank") << 26 << "Unable to open hyperlink:\n\nA sharing violation occurred. ";
    QTest::newRow("31") << 31 << "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.";
    // A code outside the table, negative ones too, gives "Unknown Error (n) occurred." with the
    // number as given.
    QTest::newRow("4, not in the table") << 4 << "Unable to open hyperlink:\n\nUnknown Error (4) occurred.";
    QTest::newRow("negative") << -7 << "Unable to open hyperlink:\n\nUnknown Error (-7) occurred.";
}

void TestLinkOpen::errorTexts()
{
    QFETCH(int, code);
    QTEST(OpenErrorMessage(code), "message");
}

void TestLinkOpen::handlerCommand_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("command");

    // Every expected command ends in this URL as one argument, its query's ampersand untouched.
    const QString url = "http://a.example/?q=1&r=2";
    QTest::newRow("%u at the end") << "firefox-esr %u" << QStringList{"firefox-esr", url};
    // Arguments after the placeholder are dropped.
    QTest::newRow("%U with options after it") << "chromium --flag %U --later" << QStringList{"chromium", "--flag", url};
    QTest::newRow("%f") << "/usr/bin/viewer %f" << QStringList{"/usr/bin/viewer", url};
    QTest::newRow("%F") << "viewer -a %F" << QStringList{"viewer", "-a", url};
    QTest::newRow("quoted placeholder") << "\"/opt/web browser/run\" --new \"%u\"" << QStringList{"/opt/web browser/run", "--new", url};
    // With no file or URL placeholder the URL is appended after the whole line.
    QTest::newRow("no placeholder: whole line and the URL") << "browser --new-window" << QStringList{"browser", "--new-window", url};
    // A placeholder inside an argument splits it: the text before stays one argument and the URL
    // becomes the next.
    QTest::newRow("placeholder inside an argument") << "browser --url=%u" << QStringList{"browser", "--url=", url};
    // %i becomes "--icon" and the icon as two arguments, %c the name and %k the entry path, all
    // from the HtmlHandler fields.
    QTest::newRow("%i, %c and %k expanded") << "browser %i --class=%c --from=%k %u"
                                            << QStringList{"browser", "--icon", "web-icon", "--class=Web Browser",
                                                           "--from=/apps/web.desktop", url};
    // %% yields a percent sign, so the u after it is plain text and only the later %u takes the
    // URL.
    QTest::newRow("%% is a percent, not a placeholder") << "browser --zoom=100%%u %u" << QStringList{"browser", "--zoom=100%u", url};
}

void TestLinkOpen::handlerCommand()
{
    QFETCH(QString, exec);
    // Fields in the order entry path, Exec line, name, icon, which the %k, %c and %i cases depend
    // on.
    const HtmlHandler handler{"/apps/web.desktop", exec, "Web Browser", "web-icon"};
    const std::optional<QStringList> command = HtmlHandlerCommand(handler, "http://a.example/?q=1&r=2");
    QVERIFY(command);
    QTEST(*command, "command");
}

void TestLinkOpen::defaultHandlerFromMimeApps()
{
    QTemporaryDir dir;
    UsePrivateXdgFolders(dir.path());
    const QString config = dir.filePath("config");
    const QString data = dir.filePath("data");

    // With both folders still empty there is no default handler.
    QVERIFY(!FindDefaultHtmlHandler());
    auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    // The first default names an entry that does not exist; the second counts.
    QVERIFY(write(config + "/mimeapps.list",
                  "[Added Associations]\ntext/html=other.desktop;\n"
                  "[Default Applications]\ntext/plain=editor.desktop\ntext/html=gone.desktop;web.desktop;\n"));
    // The file holds four backslashes; undoing the entry's string escapes halves them to two, and
    // Exec quoting halves them again to one in the command. Only the [Desktop Entry] group is
    // read: the action's Exec and the German name do not show up.
    QVERIFY(write(data + "/applications/web.desktop",
                  "[Desktop Entry]\nName=Web\nName[de]=Netz\nIcon=web\nExec=\"/opt/w\\\\\\\\b/run\" %u\n"
                  "[Desktop Action new]\nExec=wrong\n"));
    const std::optional<HtmlHandler> handler = FindDefaultHtmlHandler();
    QVERIFY(handler);
    // The entry path is the full path of the file found under the data folder's applications
    // directory.
    QCOMPARE(handler->entryPath, data + "/applications/web.desktop");
    QCOMPARE(handler->exec, QStringLiteral("\"/opt/w\\\\b/run\" %u")); // string escapes undone
    QCOMPARE(handler->name, QStringLiteral("Web"));
    QCOMPARE(HtmlHandlerCommand(*handler, "u").value(), (QStringList{"/opt/w\\b/run", "u"}));
}

QTEST_GUILESS_MAIN(TestLinkOpen)
#include "tst_link_open.moc"
