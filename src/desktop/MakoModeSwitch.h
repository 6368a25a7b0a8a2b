#pragma once

#include "desktop/QuietSwitch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <functional>

// mako's do-not-disturb: the modes the user turns on ("makoctl mode -a
// do-not-disturb"), which mako gives on the bus (fr.emersion.Mako,
// ListModes). Quiet while a mode is on in which the program's
// notifications are not shown (MakoQuietModes, from mako's configuration as
// it stands when the modes are read). Where mako publishes its modes as a
// property it says each change; mako 1.7 (Debian 12) says none, so there
// the modes are read again every two seconds while mako is the server.
class MakoModeSwitch : public QuietSwitch {
    Q_OBJECT

public:
    // `config` gives mako's configuration text as it is now.
    MakoModeSwitch(QDBusConnection bus, std::function<QString()> config, QObject* parent = nullptr);

    static constexpr int kRereadMs = 2000;

private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void start();
    void read();
    void follow(const QStringList& modes);

    QDBusConnection m_bus;
    std::function<QString()> m_config;
    QDBusServiceWatcher m_server;
    QTimer m_reread;
    bool m_saysChanges = false;  // this mako says when its modes change
};
