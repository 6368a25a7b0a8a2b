/*
 * Loads a reachability backend once and starts from its current state. Each reported change is
 * compared with the last state, so networkBack is emitted only on a rise to Online.
 */
#include "NetworkWatcher.h"

NetworkWatcher::NetworkWatcher(QObject* parent)
    : QObject(parent)
{
    // Without a backend nothing is connected, so networkBack is never emitted.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation* information = QNetworkInformation::instance();
    m_last = information->reachability();
    connect(information, &QNetworkInformation::reachabilityChanged, this, &NetworkWatcher::OnReachabilityChanged);
}

void NetworkWatcher::OnReachabilityChanged(QNetworkInformation::Reachability reachability)
{
    using Reachability = QNetworkInformation::Reachability;
    // Unknown does not count as down, so a first report of Online after Unknown emits nothing.
    const bool wasDown = m_last == Reachability::Disconnected || m_last == Reachability::Local
        || m_last == Reachability::Site;
    m_last = reachability;
    if (wasDown && reachability == Reachability::Online)
        emit networkBack();
}
