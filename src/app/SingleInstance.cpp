#include "SingleInstance.h"

#include "desktop/RuntimeDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");
constexpr int kConnectTimeoutMs = 1000;
constexpr int kListenPollMs = 100;

QByteArray ReadLock(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

} // namespace

SingleInstance::SingleInstance(const QString& mutexName, QObject* parent)
    : QObject(parent)
{
    const QString folder = PrivateRuntimeDir().value_or(QString());
    if (!folder.isEmpty())
        m_basePath = folder + QLatin1Char('/') + mutexName + QLatin1Char('-') + QString::number(geteuid());
}

SingleInstance::Claim SingleInstance::claim()
{
    // Without a private folder there is no safe place to meet: run alone.
    if (m_basePath.isEmpty())
        return Claim::First;
    const QString lockPath = m_basePath + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(0);  // stale only when its owner is gone
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError) {
            // A lock that cannot be made or written (a full runtime folder):
            // a second copy could not see this one.
            m_problem = QStringLiteral("the lock file %1 cannot be created or written").arg(lockPath);
            return Claim::Unsure;
        }
        const QByteArray seen = ReadLock(lockPath);
        if (askRunningCopyToShow())
            return Claim::Second;
        // No live copy answers for the lock (empty, garbage, a dead or
        // reused process id): it is stale whatever it holds. Taken over
        // only if nobody else has meanwhile.
        if (ReadLock(lockPath) != seen) {
            askRunningCopyToShow();
            return Claim::Second;
        }
        if (!m_lock->removeStaleLockFile()) {
            m_problem = QStringLiteral("the lock %1 belongs to no running copy and cannot be removed").arg(lockPath);
            return Claim::Unsure;
        }
        if (!m_lock->tryLock(0)) {
            askRunningCopyToShow();
            return Claim::Second;
        }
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
    return Claim::First;
}

bool SingleInstance::askRunningCopyToShow()
{
    // A copy that has just taken the lock listens a moment later.
    QElapsedTimer waited;
    waited.start();
    QLocalSocket socket;
    do {
        socket.connectToServer(m_basePath + QStringLiteral(".socket"));
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kShowRequest);
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(kListenPollMs);
    } while (waited.elapsed() < kConnectTimeoutMs);
    return false;
}
