#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

// One running copy per user: the first copy holds a lock file and listens on
// a local socket, both in the user's private runtime folder; a later copy
// finds the lock taken, asks the first to show itself, and ends. A lock no
// live copy answers for (left by a copy that died, empty, garbage) is taken
// over. A lock that can be neither made nor taken over (a full runtime
// folder, a folder in its place) leaves the copy unsure whether it is alone.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& mutexName, QObject* parent = nullptr);

    enum class Claim {
        First,   // this is the first copy, and it now answers later ones
        Second,  // another copy runs; it has been asked to show its main window if it already listens
        Unsure,  // the lock can be neither made nor taken over: problem() says why
    };
    Claim claim();
    // Why the claim was unsure, naming the lock's path.
    const QString& problem() const { return m_problem; }

signals:
    // A later copy has asked this one to show its main window.
    void showRequested();

private:
    // true when a running copy answered and was asked to show itself.
    bool askRunningCopyToShow();

    QString m_basePath;
    QString m_problem;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
