#pragma once

#include "watch/WatchBrowser.h"

#include <QObject>

#include <memory>

class CExplorer1;
class QWebEngineProfile;
class SessionDriver;

// The session's browser: a browser control nobody sees, on a page of the
// program's profile, whose finished pages the driver hands to the session.
// The service's pages open no boxes in it.
class SessionBrowser : public QObject, public WatchBrowser {
    Q_OBJECT

public:
    explicit SessionBrowser(QWebEngineProfile* profile, QObject* parent = nullptr);
    ~SessionBrowser() override;

    CExplorer1& control() { return *m_control; }

    void AttachSession(WebmailSession& session, std::function<void()> rendererEnded) override;
    void BeginCheck() override;
    void EndChecks() override;
    void Navigate(const QString& url) override;
    void Stop() override;
    QString LocationUrl() const override;
    bool isIdle() const override;
    void Ping(std::function<void()> answered) override;
    void EndRenderer() override;
    bool Rest() override;

private:
    std::unique_ptr<CExplorer1> m_control;
    std::unique_ptr<SessionDriver> m_driver;
    QMetaObject::Connection m_rendererEnded;
};
