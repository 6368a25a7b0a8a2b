#pragma once

#include "desktop/QuietSwitch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

class QDBusVariant;

// Xfce's do-not-disturb: xfce4-notifyd keeps it as the property
// /do-not-disturb of its channel in xfconf, the desktop's settings store,
// which is on the bus (org.xfce.Xfconf) and says each change. Quiet while
// it is true. The store is never started for this: where it is not running
// there is no Xfce session, and it is read as soon as it comes.
class XfceNotifydSwitch : public QuietSwitch {
    Q_OBJECT

public:
    explicit XfceNotifydSwitch(QDBusConnection bus, QObject* parent = nullptr);

private slots:
    void onPropertyChanged(const QString& channel, const QString& property, const QDBusVariant& value);
    void onPropertyRemoved(const QString& channel, const QString& property);

private:
    void read();

    QDBusConnection m_bus;
    QDBusServiceWatcher m_store;
};
