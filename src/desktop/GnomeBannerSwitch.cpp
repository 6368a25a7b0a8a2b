// GLib's headers before Qt's: they use the word "signals".
#include <gio/gio.h>

#include "GnomeBannerSwitch.h"

namespace {

constexpr char kSchema[] = "org.gnome.desktop.notifications";
constexpr char kKey[] = "show-banners";

}  // namespace

GnomeBannerSwitch::GnomeBannerSwitch(QObject* parent)
    : QuietSwitch(parent)
{
    // Looked up first: GSettings ends the program on a schema it does not have.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (!schema)
        return;
    const bool hasKey = g_settings_schema_has_key(schema, kKey);
    g_settings_schema_unref(schema);
    if (!hasKey)
        return;
    GSettings* settings = g_settings_new(kSchema);
    m_settings = settings;
    // Heard on the main loop, which Qt's own event loop runs on Linux.
    m_handler = g_signal_connect(settings, "changed::show-banners", G_CALLBACK(&GnomeBannerSwitch::OnKeyChanged), this);
    Read();
}

GnomeBannerSwitch::~GnomeBannerSwitch()
{
    if (!m_settings)
        return;
    g_signal_handler_disconnect(m_settings, m_handler);
    g_object_unref(m_settings);
}

void GnomeBannerSwitch::OnKeyChanged(void*, const char*, void* self)
{
    static_cast<GnomeBannerSwitch*>(self)->Read();
}

void GnomeBannerSwitch::Read()
{
    setQuiet(!g_settings_get_boolean(static_cast<GSettings*>(m_settings), kKey));
}
