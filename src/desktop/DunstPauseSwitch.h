#pragma once

#include "desktop/QuietSwitch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>

// dunst's do-not-disturb: the notification server's control interface
// (org.dunstproject.cmd0) has a property "paused" ("dunstctl set-paused
// true") and says each change of it. Quiet while it is paused; a server
// that is not dunst, or none, is never paused. Read again whenever another
// server takes the name.
class DunstPauseSwitch : public QuietSwitch {
    Q_OBJECT

public:
    explicit DunstPauseSwitch(QDBusConnection bus, QObject* parent = nullptr);

private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void read();

    QDBusConnection m_bus;
    QDBusServiceWatcher m_server;
};
