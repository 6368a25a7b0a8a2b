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
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Wayland with XWayland: X11") << QByteArray() << QByteArray("wayland") << QByteArray(":0") << QByteArray("xcb");
    QTest::newRow("Wayland only: Qt's choice") << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray();
    QTest::newRow("the user's choice stands") << QByteArray("wayland") << QByteArray("wayland") << QByteArray(":0") << QByteArray();
    QTest::newRow("an X11 session") << QByteArray() << QByteArray("x11") << QByteArray(":0") << QByteArray();
}

void TestPlatformChoice::choice()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, display);
    QTEST(PreferredPlatform(chosen, session, display), "expected");
}

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platform_choice.moc"
