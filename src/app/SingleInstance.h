#pragma once

#include <QDBusConnection>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>

// One running copy per user: the first copy holds a lock file and listens on
// a local socket, both in the user's private runtime folder; a later copy
// finds the lock taken, asks the first to show itself, and ends. A lock no
// live copy answers for (left by a copy that died, empty, garbage) is taken
// over. Where the lock can be neither made nor taken over there (a full
// runtime folder, a folder in its place, no private runtime folder at all),
// a second private place serves, the user's cache folder; a copy that holds
// the lock in one place first asks whether another answers in the other,
// and in every runtime folder a copy started in another environment may
// have taken (without $XDG_RUNTIME_DIR, say). Only where neither place holds
// a lock is the copy unsure whether it is alone.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& mutexName, QObject* parent = nullptr);
    // The places to try, in order (each a private folder; empty: none
    // there), and the folders only asked whether a copy answers there.
    SingleInstance(const QString& mutexName, const QStringList& folders, const QStringList& askedFolders = {},
                   QObject* parent = nullptr);

    enum class Claim {
        First,  // this is the first copy, and it now answers later ones
        Second,  // another copy runs; it has been asked to show its main window if it already listens
        Unsure,  // the lock can be neither made nor taken over: problem() says why
    };
    Claim claim();
    // Why the claim was unsure, naming the lock's path.
    const QString& problem() const { return m_problem; }
    // Where the lock is held; empty unless the claim was First.
    QString lockPath() const;
    // The second proof, once the claim was First: the program's name on the
    // session bus, taken now. A copy holding it runs, wherever its lock
    // stands (an environment that names other folders): it is asked to
    // show its window, and false is answered. Without a bus the lock alone
    // tells.
    bool claimBusName(QDBusConnection bus);

signals:
    // A later copy has asked this one to show its main window.
    void showRequested();

private:
    // The claim at one place (its lock and socket at `basePath`).
    Claim claimAt(const QString& basePath);
    void listen();
    // true when a running copy answered at `basePath` and was asked to show
    // itself; `waitForListener`: a copy that has just locked listens soon.
    bool askRunningCopyToShow(const QString& basePath, bool waitForListener = true);

    QStringList m_basePaths;
    QStringList m_askedPaths;  // m_basePaths and the places of other environments
    QString m_basePath;
    QString m_problem;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
