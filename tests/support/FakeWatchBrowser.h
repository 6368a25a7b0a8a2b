#pragma once

#include "session/MemoryDocument.h"
#include "session/SessionMachine.h"
#include "watch/WatchBrowser.h"

#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// The session's browser as the watch sees it, worked by the test: it
// records what the watch asks, and the test says which page finished, when,
// and whether the renderer answers.
class FakeWatchBrowser : public WatchBrowser {
public:
    // As the engine does when a page ends: the answers still owed are given.
    ~FakeWatchBrowser() override
    {
        for (const auto& answer : std::exchange(owedAnswers, {}))
            answer();
    }

    void AttachSession(WebmailSession& session, std::function<void()> rendererEnded) override
    {
        m_session = &session;
        m_rendererEnded = std::move(rendererEnded);
    }
    // The session the watch attached last.
    WebmailSession* attachedSession() const { return m_session; }
    void BeginCheck() override { ++checksBegun; checkRunning = true; }
    void EndChecks() override { checkRunning = false; }
    void Navigate(const QString& url) override { navigations.append(url); location = url; }
    void Stop() override { ++stops; }
    QString LocationUrl() const override { return location; }
    bool isIdle() const override { return true; }
    void Ping(std::function<void()> answered) override
    {
        ++pings;
        // A renderer that does not answer calls back only when its page ends.
        if (rendererAnswers)
            answered();
        else
            owedAnswers.push_back(std::move(answered));
    }
    // As the engine does, the renderer's end is told afterwards:
    // ReportRendererEnded().
    void EndRenderer() override { ++renderersEnded; }
    bool Rest() override
    {
        ++rests;
        return pageRests;
    }

    // The engine reports the renderer's end (after EndRenderer, or a crash).
    void ReportRendererEnded() { m_rendererEnded(); }

    // A page of the service finished loading at `url`, built by `build`.
    void Finish(const QString& url, const std::function<void(MemoryDocument&)>& build)
    {
        if (!checkRunning)
            return;
        location = url;
        MemoryDocument document;
        build(document);
        m_session->OnDocumentComplete(&document, url);
    }
    // A load of the check brought no page.
    void Fail(const QString& url, const OutageCause& cause)
    {
        if (checkRunning)
            m_session->OnServiceUnreachable(url, cause);
    }

    QStringList navigations;
    QString location;
    int checksBegun = 0;
    bool checkRunning = false;
    int stops = 0;
    int pings = 0;
    int renderersEnded = 0;
    bool rendererAnswers = true;
    int rests = 0;
    std::vector<std::function<void()>> owedAnswers;
    bool pageRests = false;  // whether Rest lets the page go

private:
    WebmailSession* m_session = nullptr;
    std::function<void()> m_rendererEnded;
};
