#include "SessionBrowser.h"

#include "browser/CExplorer1.h"
#include "browser/SessionDriver.h"

#include <QWebEnginePage>

SessionBrowser::SessionBrowser(QWebEngineProfile* profile, QObject* parent)
    : QObject(parent)
    , m_control(std::make_unique<CExplorer1>())
{
    m_control->setObjectName(QStringLiteral("sessionBrowser"));
    m_control->UseProfile(profile);
    // A box of the service's would speak in the program's name from a
    // browser the user never sees, and hold the check while it stood.
    m_control->SetPageBoxesShown(false);
}

SessionBrowser::~SessionBrowser()
{
    // No late page or script answer reaches the session.
    m_driver.reset();
}

void SessionBrowser::AttachSession(WebmailSession& session, std::function<void()> rendererEnded)
{
    m_driver = std::make_unique<SessionDriver>(*m_control, session);
    // The session's cookies and password go to the service only.
    m_control->KeepToOriginOf(QUrl(session.entryUrl()));
    // Not from inside the engine's own termination signal: the next
    // navigation makes the new renderer.
    // A session attached anew (another service) replaces the last one's.
    disconnect(m_rendererEnded);
    m_rendererEnded = connect(m_control.get(), &CExplorer1::RendererEnded, this, std::move(rendererEnded),
                              Qt::QueuedConnection);
}

void SessionBrowser::BeginCheck()
{
    m_driver->BeginCheck();
}

void SessionBrowser::EndChecks()
{
    if (m_driver)
        m_driver->EndChecks();
}

void SessionBrowser::Navigate(const QString& url)
{
    m_control->Navigate(url);
}

void SessionBrowser::Stop()
{
    m_control->stop();
}

QString SessionBrowser::LocationUrl() const
{
    return m_control->get_LocationURL();
}

bool SessionBrowser::isIdle() const
{
    return !m_driver || m_driver->isIdle();
}

void SessionBrowser::Ping(std::function<void()> answered)
{
    m_control->Ping(std::move(answered));
}

void SessionBrowser::EndRenderer()
{
    m_control->EndRenderer();
}

bool SessionBrowser::Rest()
{
    // A load still under way (Stop in the middle of a check) is stopped
    // first: a page frozen in the middle of a navigation may hold the next
    // check's navigation when it is taken up again.
    m_control->stop();
    // Frozen, not discarded: a discarded page loads its last address again
    // when it is taken up, a request to the service that no check asked for.
    m_control->Freeze();
    return m_control->page()->lifecycleState() == QWebEnginePage::LifecycleState::Frozen;
}
