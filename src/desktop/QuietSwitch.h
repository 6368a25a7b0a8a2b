#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

// One desktop's own "do not disturb" switch, as the program follows it: read
// at the start, heard when it changes. Each desktop keeps it somewhere else
// (a notification server's property, its modes, a settings store); the
// presentation only asks whether it is on and hears when that changes.
class QuietSwitch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The user has said quiet here.
    bool isQuiet() const { return m_quiet; }
    // Looked at again now, by a switch that looks from time to time; a
    // change is told by changed() as ever.
    virtual void refresh() { }

signals:
    void changed(bool quiet);

protected:
    // What the switch stands at now; heard only when that changes.
    void setQuiet(bool quiet);
    // Asks `call` on `bus`, which answers the switch as a boolean, and
    // stands at its answer. Asking is no reason to start a service: one
    // that is not there, or any error, leaves the switch off.
    void readFrom(const QDBusConnection& bus, QDBusMessage call);

private:
    bool m_quiet = false;
};
