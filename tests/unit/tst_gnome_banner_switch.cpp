// GLib's headers before Qt's: they use the word "signals".
#include <gio/gio.h>

#include "desktop/GnomeBannerSwitch.h"

#include <QSignalSpy>
#include <QtTest>

// GNOME's switch for banners, through GSettings' memory backend
// (GSETTINGS_BACKEND=memory): the schema as installed, the value as the
// desktop's settings would change it.
class TestGnomeBannerSwitch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void followsTheSwitch();

private:
    GSettings* m_desktop = nullptr;
};

void TestGnomeBannerSwitch::initTestCase()
{
    QCOMPARE(qgetenv("GSETTINGS_BACKEND"), QByteArray("memory"));
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.notifications", TRUE) : nullptr;
    QVERIFY2(schema, "the schema org.gnome.desktop.notifications (gsettings-desktop-schemas) is not installed");
    g_settings_schema_unref(schema);
    m_desktop = g_settings_new("org.gnome.desktop.notifications");
}

void TestGnomeBannerSwitch::followsTheSwitch()
{
    g_settings_set_boolean(m_desktop, "show-banners", FALSE);
    GnomeBannerSwitch banners;
    QVERIFY(banners.isQuiet());  // as it stands at the start
    QSignalSpy changed(&banners, &QuietSwitch::changed);
    g_settings_set_boolean(m_desktop, "show-banners", TRUE);
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toBool(), false);
    QVERIFY(!banners.isQuiet());
    g_settings_set_boolean(m_desktop, "show-banners", FALSE);
    QTRY_COMPARE(changed.size(), 2);
    QVERIFY(banners.isQuiet());
    // Another key of the schema changes nothing.
    g_settings_set_boolean(m_desktop, "show-in-lock-screen", FALSE);
    QTest::qWait(100);
    QCOMPARE(changed.size(), 2);
}

QTEST_GUILESS_MAIN(TestGnomeBannerSwitch)
#include "tst_gnome_banner_switch.moc"
