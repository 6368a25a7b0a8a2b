#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <thread>

// Calls to the desktop that may block for long (the keyring over D-Bus, a
// prompt the user leaves open) run on a thread of their own, never on the
// user-interface thread. The thread is detached and holds only what it was
// given: a call that never returns keeps nothing of the caller's alive.

// Runs `work` off the user-interface thread and hands its result to `done`
// on that thread, unless `context` is gone by then.
template <typename T> void RunOffThread(QObject* context, std::function<T()> work, std::function<void(T)> done)
{
    QPointer<QObject> guard(context);
    std::thread([guard, work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<T>(work());
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [guard, done = std::move(done), result] {
            if (guard)
                done(std::move(*result));
            },
            Qt::QueuedConnection);
    }).detach();
}
