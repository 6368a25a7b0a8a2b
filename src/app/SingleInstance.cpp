#include "SingleInstance.h"

#include "desktop/RuntimeDir.h"

#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");
constexpr int kConnectTimeoutMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString& mutexName, QObject* parent)
    : QObject(parent)
{
    const QString folder = PrivateRuntimeDir().value_or(QString());
    if (!folder.isEmpty())
        m_basePath = folder + QLatin1Char('/') + mutexName + QLatin1Char('-') + QString::number(geteuid());
}

bool SingleInstance::claim()
{
    // Without a private folder there is no safe place to meet: run alone.
    if (m_basePath.isEmpty())
        return true;
    m_lock = std::make_unique<QLockFile>(m_basePath + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);  // stale only when its owner is gone
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            askRunningCopyToShow();
            return false;
        }
        return true;  // the lock cannot be made at all: start as the first copy
    }

    const QString socketPath = m_basePath + QStringLiteral(".socket");
    QLocalServer::removeServer(socketPath);  // left behind by a copy that died
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(socketPath);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server.nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->canReadLine() && client->readLine(64) == kShowRequest)
                    emit showRequested();
                client->disconnectFromServer();
            });
        }
    });
    return true;
}

void SingleInstance::askRunningCopyToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_basePath + QStringLiteral(".socket"));
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return;  // the first copy has no window yet: nothing to show
    socket.write(kShowRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
}
