#include "desktop/PlatformChoice.h"

#include <QtTest>

class TestPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Wayland with XWayland: X11") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb");
    QTest::newRow("Wayland only: Qt's choice") << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
    QTest::newRow("X11 only: Qt's choice") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
    QTest::newRow("the user's choice stands") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
    QTest::newRow("the user's X11 stands too") << QByteArray("xcb") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("neither: Qt's choice") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void TestPlatformChoice::choice()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QTEST(PreferredPlatform(chosen, wayland, display), "expected");
}

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platform_choice.moc"
