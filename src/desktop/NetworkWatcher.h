#pragma once

#include <QNetworkInformation>
#include <QObject>

// Tells when the network has come back (Wi-Fi found again, a cable in), as
// far as the desktop's network backend knows; says nothing where there is
// no backend.
class NetworkWatcher : public QObject {
    Q_OBJECT

public:
    explicit NetworkWatcher(QObject* parent = nullptr);

    // Reachability as the backend reports it; a change to Online from any
    // lower state is the network coming back.
    void OnReachabilityChanged(QNetworkInformation::Reachability reachability);

signals:
    void networkBack();

private:
    QNetworkInformation::Reachability m_last = QNetworkInformation::Reachability::Unknown;
};
