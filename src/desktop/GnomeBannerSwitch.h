#pragma once

#include "desktop/QuietSwitch.h"

// GNOME's do-not-disturb: its notification server has no Inhibited
// property; the switch is the GSettings key show-banners of
// org.gnome.desktop.notifications: quiet while the user has turned the
// banners off. Where the schema is not installed (no GNOME), never quiet.
class GnomeBannerSwitch : public QuietSwitch {
    Q_OBJECT

public:
    explicit GnomeBannerSwitch(QObject* parent = nullptr);
    ~GnomeBannerSwitch() override;

private:
    static void OnKeyChanged(void* settings, const char* key, void* self);
    void Read();

    void* m_settings = nullptr;  // GSettings, or null without the schema
    unsigned long m_handler = 0;
};
