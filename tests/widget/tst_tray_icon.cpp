#include "app/TrayIcon.h"
#include "desktop/TrayIconPainter.h"

#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <QtTest>

#include <functional>

namespace {

bool IsGrey(QRgb pixel)
{
    return qAlpha(pixel) == 0 || (std::abs(qRed(pixel) - qGreen(pixel)) <= 2 && std::abs(qGreen(pixel) - qBlue(pixel)) <= 2);
}

int ColouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsGrey(image.pixel(x, y)) ? 0 : 1;
    return count;
}

// How many pixels of the bottom right quarter, where badge and emblem sit,
// are of the colour `matches` takes.
int InCorner(const QImage& image, const std::function<bool(const QColor&)>& matches)
{
    int count = 0;
    const int half = image.width() / 2;
    for (int y = half; y < image.height(); ++y)
        for (int x = half; x < image.width(); ++x)
            count += matches(image.pixelColor(x, y).toRgb()) ? 1 : 0;
    return count;
}

bool Red(const QColor& c) { return c.alpha() == 255 && c.red() > 180 && c.green() < 80 && c.blue() < 80; }
bool Yellow(const QColor& c) { return c.alpha() == 255 && c.red() > 200 && c.green() > 150 && c.blue() < 80; }

} // namespace

// The tray icon of each state, at a panel's small and large sizes.
class TestTrayIcon : public QObject {
    Q_OBJECT

private slots:
    void looks_data();
    void looks();
    void everyPanelSize();
    void menuAskedByTheHost_data();
    void menuAskedByTheHost();
    void panelThatComesLater();
};

void TestTrayIcon::looks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<int>("mails");
    QTest::addColumn<QString>("expected"); // "grey", "colour", "badge", "warning"
    for (int size : {16, 24, 64}) {
        const QByteArray at = " at " + QByteArray::number(size);
        QTest::newRow("stopped" + at) << size << false << false << 0 << "grey";
        QTest::newRow("running" + at) << size << true << false << 0 << "colour";
        QTest::newRow("running with mail" + at) << size << true << false << 3 << "badge";
        QTest::newRow("unreachable" + at) << size << true << true << 3 << "warning";
        QTest::newRow("login failed, stopped" + at) << size << false << true << 0 << "warning";
    }
}

void TestTrayIcon::looks()
{
    QFETCH(int, size);
    QFETCH(bool, running);
    QFETCH(bool, failing);
    QFETCH(int, mails);
    QFETCH(QString, expected);
    const QImage image = DrawTrayIcon(size, {running, failing, mails});
    QCOMPARE(image.size(), QSize(size, size));
    const int quarter = size * size / 4;
    if (expected == "grey") {
        QCOMPARE(ColouredPixels(image), 0);
    } else if (expected == "colour") {
        QVERIFY(ColouredPixels(image) > 0);
        QCOMPARE(InCorner(image, Red), 0);
        QCOMPARE(InCorner(image, Yellow), 0);
    } else if (expected == "badge") {
        QVERIFY(InCorner(image, Red) > quarter / 8);
        QCOMPARE(InCorner(image, Yellow), 0);
    } else {
        QVERIFY(InCorner(image, Yellow) > quarter / 8);
        QCOMPARE(InCorner(image, Red), 0);
    }
}

void TestTrayIcon::everyPanelSize()
{
    const QIcon icon = TrayIconPicture({true, false, 120});
    for (int size : {16, 22, 24, 32, 48, 64})
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
}

void TestTrayIcon::menuAskedByTheHost_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("menuUp");
    QTest::newRow("a host without menus asks for it") << int(QSystemTrayIcon::Context) << true;
    QTest::newRow("a click") << int(QSystemTrayIcon::Trigger) << false;
    QTest::newRow("a double click") << int(QSystemTrayIcon::DoubleClick) << false;
}

// A host without menus of its own (swaybar) asks for the menu with
// ContextMenu, which reaches the icon as Context: the menu comes up. Every
// activation goes on to the owner.
void TestTrayIcon::menuAskedByTheHost()
{
    QFETCH(int, reason);
    QFETCH(bool, menuUp);
    QWidget owner;
    TrayIcon tray(&owner, [] { return true; });
    tray.menu()->addAction(QStringLiteral("&Open"));
    QSignalSpy activated(&tray, &TrayIcon::activated);
    auto* icon = owner.findChild<QSystemTrayIcon*>("trayIcon");
    QVERIFY(icon);
    emit icon->activated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(tray.menu()->isVisible(), menuUp);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().value<QSystemTrayIcon::ActivationReason>(), QSystemTrayIcon::ActivationReason(reason));
    if (menuUp) {
        // Asked again while it is up (an XEmbed tray shows it itself): it stays one menu.
        emit icon->activated(QSystemTrayIcon::Context);
        QVERIFY(tray.menu()->isVisible());
        QCOMPARE(owner.findChildren<QMenu*>().size(), 1);
        tray.menu()->hide();
    }
}

// At login the panel may come up after the program: the icon goes in once
// it does; taken out for good at the end, it does not come back.
void TestTrayIcon::panelThatComesLater()
{
    QWidget owner;
    bool panel = false;
    TrayIcon tray(&owner, [&panel] { return panel; });
    tray.Show(TrayIconLook{true, false, 2}, QStringLiteral("Larkspur Mail Checker\nLast check at 07:00: 2 new mails"));
    tray.PutInPanel();
    QVERIFY(!tray.isInPanel());
    panel = true;
    QTRY_VERIFY_WITH_TIMEOUT(tray.isInPanel(), 5000);
    QCOMPARE(owner.findChild<QSystemTrayIcon*>("trayIcon")->toolTip(),
             QStringLiteral("Larkspur Mail Checker\nLast check at 07:00: 2 new mails"));
    QCOMPARE(tray.look(), (TrayIconLook{true, false, 2}));
    tray.Remove();
    QVERIFY(!tray.isInPanel());
}

QTEST_MAIN(TestTrayIcon)
#include "tst_tray_icon.moc"
