#pragma once

#include <QObject>

// GNOME's do-not-disturb: its notification server has no Inhibited
// property; the switch is the GSettings key show-banners of
// org.gnome.desktop.notifications. Read at once and heard when it changes.
// Where the schema is not installed (no GNOME), the banners are never off.
class GnomeBannerSwitch : public QObject {
    Q_OBJECT

public:
    explicit GnomeBannerSwitch(QObject* parent = nullptr);
    ~GnomeBannerSwitch() override;

    // The user has turned the banners off (do not disturb).
    bool isOff() const { return m_off; }

signals:
    void changed(bool off);

private:
    static void OnKeyChanged(void* settings, const char* key, void* self);
    void Read();

    void* m_settings = nullptr;  // GSettings, or null without the schema
    unsigned long m_handler = 0;
    bool m_off = false;
};
