#include "ServiceSwitch.h"

#include "desktop/Log.h"
#include "watch/Watch.h"

namespace {

// The same service at the same address: the watch stays as it is, and its
// list with it.
bool SameService(const ServiceChoice& a, const ServiceChoice& b)
{
    const QString nameA = a.description ? a.description->name : QString();
    const QString nameB = b.description ? b.description->name : QString();
    return a.description.has_value() == b.description.has_value() && nameA == nameB && a.entryUrl == b.entryUrl;
}

}  // namespace

ServiceSwitch::ServiceSwitch(Watch& watch, ServiceChoice current, std::function<ServiceChoice()> choose,
                             QObject* parent)
    : QObject(parent)
    , m_watch(watch)
    , m_current(std::move(current))
    , m_choose(std::move(choose))
{
    connect(&m_watch, &Watch::runningChanged, this, [this](bool running) {
        if (!running)
            TakePending();
    });
}

void ServiceSwitch::OnChoiceChanged()
{
    ServiceChoice choice = m_choose();
    // One that cannot be had leaves the built-in service, as at the start.
    if (!choice.problem.isEmpty())
        qCWarning(lcDesktop).noquote() << choice.problem;
    if (SameService(choice, m_current)) {
        m_pending.reset();
        return;
    }
    m_pending = std::move(choice);
    if (!m_watch.isRunning())
        TakePending();
}

void ServiceSwitch::TakePending()
{
    if (!m_pending || !m_watch.useSession(m_pending->sessionMaker()))
        return;
    m_current = std::move(*m_pending);
    m_pending.reset();
    qCInfo(lcDesktop).noquote() << "the checker watches" << m_current.entryUrl << "from its next start";
    emit serviceChanged(m_current);
}
