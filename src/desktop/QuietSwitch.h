#pragma once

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

signals:
    void changed(bool quiet);

protected:
    // What the switch stands at now; heard only when that changes.
    void setQuiet(bool quiet);

private:
    bool m_quiet = false;
};
