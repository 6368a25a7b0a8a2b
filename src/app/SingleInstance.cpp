#include "SingleInstance.h"

#include "app/MailCheckerBus.h"
#include "desktop/Log.h"
#include "desktop/RuntimeDir.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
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

}  // namespace

SingleInstance::SingleInstance(const QString& mutexName, QObject* parent)
    : SingleInstance(mutexName, {PrivateRuntimeDir().value_or(QString()), PrivateCacheDir().value_or(QString())},
                     PossibleRuntimeDirs(), parent)
{
}

SingleInstance::SingleInstance(const QString& mutexName, const QStringList& folders, const QStringList& askedFolders,
                               QObject* parent)
    : QObject(parent)
{
    const auto basePath = [&](const QString& folder) {
        return folder + QLatin1Char('/') + mutexName + QLatin1Char('-') + QString::number(geteuid());
    };
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && !m_basePaths.contains(basePath(folder)))
            m_basePaths.append(basePath(folder));
    }
    m_askedPaths = m_basePaths;
    for (const QString& folder : askedFolders) {
        if (!folder.isEmpty() && !m_askedPaths.contains(basePath(folder)))
            m_askedPaths.append(basePath(folder));
    }
}

QString SingleInstance::lockPath() const
{
    return m_lock && m_lock->isLocked() ? m_basePath + QStringLiteral(".lock") : QString();
}

SingleInstance::Claim SingleInstance::claim()
{
    QStringList problems;
    for (const QString& base : m_basePaths) {
        const Claim claim = claimAt(base);
        if (claim == Claim::Second)
            return claim;
        if (claim == Claim::Unsure) {
            problems.append(m_problem);
            m_lock.reset();
            continue;
        }
        // A copy that had to keep its lock in the other place, or that was
        // started where the runtime folder is another, answers there.
        for (const QString& other : m_askedPaths) {
            if (other != base && QFile::exists(other + QStringLiteral(".socket"))
                && askRunningCopyToShow(other, false)) {
                m_lock.reset();
                return Claim::Second;
            }
        }
        m_basePath = base;
        listen();
        if (!problems.isEmpty())
            qCWarning(lcDesktop).noquote() << "the lock is kept in" << base << "instead:" << problems.join("; ");
        return Claim::First;
    }
    // One whole sentence for each place tried, each on its own line.
    m_problem = problems.isEmpty() ? tr("There is no private folder for the lock file.")
                                   : problems.join(QLatin1Char('\n'));
    return Claim::Unsure;
}

SingleInstance::Claim SingleInstance::claimAt(const QString& basePath)
{
    const QString lockPath = basePath + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(0);  // stale only when its owner is gone
    if (m_lock->tryLock(0))
        return Claim::First;
    if (m_lock->error() != QLockFile::LockFailedError) {
        // A lock that cannot be made or written (a full runtime folder):
        // a second copy could not see this one.
        m_problem = tr("The lock file %1 cannot be created or written.").arg(lockPath);
        return Claim::Unsure;
    }
    const QByteArray seen = ReadLock(lockPath);
    if (askRunningCopyToShow(basePath))
        return Claim::Second;
    // No live copy answers for the lock (empty, garbage, a dead or reused
    // process id): it is stale whatever it holds. Taken over only if nobody
    // else has meanwhile.
    if (ReadLock(lockPath) != seen) {
        askRunningCopyToShow(basePath);
        return Claim::Second;
    }
    if (!m_lock->removeStaleLockFile()) {
        m_problem = tr("The lock %1 belongs to no running copy and cannot be removed.").arg(lockPath);
        return Claim::Unsure;
    }
    if (!m_lock->tryLock(0)) {
        askRunningCopyToShow(basePath);
        return Claim::Second;
    }
    return Claim::First;
}

void SingleInstance::listen()
{
    const QString socketPath = m_basePath + QStringLiteral(".socket");
    QLocalServer::removeServer(socketPath);  // left behind by a copy that died
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(socketPath);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server.nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->canReadLine() && client->readLine(64) == kShowRequest) {
                    qCDebug(lcDesktop, "another start asked for the window");
                    emit showRequested();
                }
                client->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::askRunningCopyToShow(const QString& basePath, bool waitForListener)
{
    // A copy that has just taken the lock listens a moment later.
    QElapsedTimer waited;
    waited.start();
    QLocalSocket socket;
    do {
        socket.connectToServer(basePath + QStringLiteral(".socket"));
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kShowRequest);
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
            return true;
        }
        if (!waitForListener)
            break;
        QThread::msleep(kListenPollMs);
    } while (waited.elapsed() < kConnectTimeoutMs);
    return false;
}

bool SingleInstance::claimBusName(QDBusConnection bus)
{
    if (!bus.isConnected())
        return true;
    // Taken at once, never from another, so that of two copies started
    // together in different environments one holds it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        kBusName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return true;
    qCInfo(lcDesktop, "another copy holds the name %s on the session bus; it is asked to show its window",
           qPrintable(kBusName));
    bus.call(QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, QStringLiteral("Show")), QDBus::Block,
             kConnectTimeoutMs);
    return false;
}
