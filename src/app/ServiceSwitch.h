#pragma once

#include "app/ServiceChoice.h"

#include <QObject>

#include <functional>

class Watch;

// The watch follows the service the options choose. A choice made while the
// watch is stopped takes effect at once, so the next Start checks the
// service chosen; one made while it runs waits until it stops: a run never
// changes service under way.
class ServiceSwitch : public QObject {
    Q_OBJECT

public:
    // `current`: the service the watch runs on now; `choose`: the choice the
    // options make now.
    ServiceSwitch(Watch& watch, ServiceChoice current, std::function<ServiceChoice()> choose,
                  QObject* parent = nullptr);

    // The options have changed: the choice is read again.
    void OnChoiceChanged();
    const ServiceChoice& current() const { return m_current; }
    // A choice waits for the watch to stop.
    bool isPending() const { return m_pending.has_value(); }

signals:
    // The watch is on another service from now on.
    void serviceChanged(const ServiceChoice& choice);

private:
    void TakePending();

    Watch& m_watch;
    ServiceChoice m_current;
    std::function<ServiceChoice()> m_choose;
    std::optional<ServiceChoice> m_pending;
};
