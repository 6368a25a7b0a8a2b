#pragma once

#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "app/WatchParts.h"
#include "browser/SessionProfile.h"
#include "support/IsolatedWindowConfig.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QWebEngineProfile>

#include <functional>
#include <memory>

// A message the window would have shown in a box.
struct ReportedMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// The main window on the stand-in service, as the end-to-end tests drive
// it: the service on a free loopback port, the program's own profile (its
// cache rules, off the record), the watch on it, and the window in a folder
// of its own, with what it would show in a box collected in `messages`.
// The parts go in the order the program lets them go.
struct WindowOnStandin {
    std::unique_ptr<StandinServer> service;
    std::unique_ptr<QWebEngineProfile> profile = MakeSessionProfile(QString());
    std::unique_ptr<WatchParts> parts;
    std::unique_ptr<CCheckerDlg> window;
    QTemporaryDir exeDir;
    QString base;  // the service's address
    QList<ReportedMessage> messages;
    // Runs while a box would be up, as if the user took a while to close it.
    std::function<void()> whileBoxIsUp;

    ~WindowOnStandin() { Reset(); }

    // The service started; false where it could not be.
    bool StartService(StandinServer::Options options = {})
    {
        service = std::make_unique<StandinServer>(std::move(options));
        if (service->start() <= 0)
            return false;
        base = QString::fromStdString(service->baseUrl());
        return true;
    }

    // The window built, shown, on the service (or on `entryUrl`); `adjust`
    // changes what the test needs of its config; `clock`: the watch's, where
    // the test keeps it (else the real one).
    void MakeWindow(WatchTimings timings = {}, const QString& entryUrl = {},
                    const std::function<void(CheckerDlgConfig&)>& adjust = {},
                    std::unique_ptr<WatchClock> clock = nullptr)
    {
        window.reset();  // a window of an earlier run goes before its watch
        parts = IsolatedWatch(profile.get(), entryUrl.isEmpty() ? base : entryUrl, std::move(timings), std::move(clock));
        CheckerDlgConfig config = IsolatedWindowConfig(exeDir.path(), profile.get(), *parts);
        config.reporter = [this](QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon) {
            messages.append({title, text, icon});
            if (whileBoxIsUp)
                whileBoxIsUp();
        };
        if (adjust)
            adjust(config);
        window = std::make_unique<CCheckerDlg>(config);
        window->OnInitDialog();
        window->show();
    }

    // The texts of the messages, in order.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ReportedMessage& message : messages)
            texts << message.text;
        return texts;
    }

    void Reset()
    {
        window.reset();
        parts.reset();
        profile.reset();
        service.reset();
    }
};
