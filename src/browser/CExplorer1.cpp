#include "CExplorer1.h"

#include "browser/LoadOutcome.h"
#include "desktop/Log.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <csignal>

// The control's page: new-window requests go to the control's handler, and
// the page's own boxes are shown or answered by the control's rule.
class CExplorer1::Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, CExplorer1* control)
        : QWebEnginePage(profile, control)
        , m_control(control)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const QUrl& origin = m_control->m_keptOrigin;
        if (!isMainFrame || origin.isEmpty() || url == QUrl(QStringLiteral("about:blank"))
            || (url.scheme() == origin.scheme() && url.host() == origin.host()
                && url.port(DefaultPort(url)) == origin.port(DefaultPort(origin))))
            return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
        // Not the service any more: nothing of it is loaded, and the check
        // learns that this page came to nothing.
        qCWarning(lcBrowser).noquote()
            << "refused: the service sent the page to"
            << url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).left(200);
        QMetaObject::invokeMethod(
            m_control,
            [control = QPointer<CExplorer1>(m_control), url] {
            if (control)
                emit control->DocumentComplete(url.toString(), false, {OutageCause::LeftTheService});
            },
            Qt::QueuedConnection);
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        return m_control->m_newWindowHandler ? m_control->m_newWindowHandler() : nullptr;
    }

    void javaScriptAlert(const QUrl& origin, const QString& text) override
    {
        if (m_control->m_pageBoxesShown)
            QWebEnginePage::javaScriptAlert(origin, text);
        else
            LogUnshownBox("alert", origin, text);
    }

    bool javaScriptConfirm(const QUrl& origin, const QString& text) override
    {
        if (m_control->m_pageBoxesShown)
            return QWebEnginePage::javaScriptConfirm(origin, text);
        LogUnshownBox("confirm", origin, text);
        return false;
    }

    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value, QString* result) override
    {
        if (m_control->m_pageBoxesShown)
            return QWebEnginePage::javaScriptPrompt(origin, text, value, result);
        LogUnshownBox("prompt", origin, text);
        return false;
    }

private:
    static int DefaultPort(const QUrl& url) { return url.scheme() == QLatin1String("https") ? 443 : 80; }

    static void LogUnshownBox(const char* kind, const QUrl& origin, const QString& text)
    {
        // The page's own words, cut short: they are the service's, not ours.
        constexpr int kShown = 200;
        qCInfo(lcBrowser).noquote() << "not shown:" << kind << "from" << origin.toDisplayString()
                                    << QString(text.left(kShown)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }

private:
    CExplorer1* m_control;
};

CExplorer1::CExplorer1(QWidget* parent)
    : QWebEngineView(parent)
{
}

CExplorer1::~CExplorer1()
{
    // The page (a child) goes after this, while a pointer to the control
    // still reads as set: its pending script answers are dropped by this
    // flag, not by the pointer.
    m_ending = true;
}

void CExplorer1::UseProfile(QWebEngineProfile* profile)
{
    auto* page = new Page(profile, this);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            emit LoadBegun();
        // A load stopped by the next navigation completes no document.
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
            || info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
            const bool arrived = PageArrived(info.status(), info.errorDomain(), info.errorCode());
            emit DocumentComplete(info.url().toString(), arrived,
                                  arrived ? OutageCause{} : OutageCauseOf(info.errorDomain(), info.errorCode()));
        }
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
        if (status != QWebEnginePage::NormalTerminationStatus)
            emit RendererEnded();
    });
    // Asking the view for its page first would make it one on the default
    // profile; the page of ours is the only one it gets.
    setPage(page);
}

void CExplorer1::Navigate(const QString& url)
{
    Revive();
    page()->load(QUrl(url));
}

void CExplorer1::Release()
{
    Rest(QWebEnginePage::LifecycleState::Discarded);
}

void CExplorer1::Freeze()
{
    Rest(QWebEnginePage::LifecycleState::Frozen);
}

void CExplorer1::Rest(QWebEnginePage::LifecycleState state)
{
    // The engine lets go of or freezes only a page nobody sees.
    if (!isVisible() && page()->lifecycleState() == QWebEnginePage::LifecycleState::Active)
        page()->setLifecycleState(state);
}

void CExplorer1::Revive()
{
    if (page()->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

void CExplorer1::showEvent(QShowEvent* event)
{
    Revive();
    QWebEngineView::showEvent(event);
}

QString CExplorer1::get_LocationURL() const
{
    return page()->url().toString();
}

QWebEnginePage* CExplorer1::get_Application() const
{
    return page();
}

void CExplorer1::get_Document(std::function<void(std::optional<PageSnapshot>)> done)
{
    get_Document(PageSnapshotScript(), ParsePageSnapshot, std::move(done));
}

void CExplorer1::get_Document(const QString& script, PageReader read,
                              std::function<void(std::optional<PageSnapshot>)> done)
{
    QPointer<CExplorer1> self(this);
    // The session's scripts run in the application's own world: the page can
    // neither see them nor replace the functions they call.
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [self, read = std::move(read), done = std::move(done)](const QVariant& answer) {
        if (!self || !self->TakesAnswers())
            return;
        done(answer.typeId() == QMetaType::QString ? read(answer.toString()) : std::nullopt);
    });
}

void CExplorer1::ReplayWrites(const PageSnapshot& snapshot, std::function<void(std::vector<bool>)> done)
{
    QPointer<CExplorer1> self(this);
    const std::size_t count = snapshot.document->writes().size();
    page()->runJavaScript(ReplayScript(snapshot.token, snapshot.document->writes()), QWebEngineScript::ApplicationWorld,
                          [self, count, done = std::move(done)](const QVariant& answer) {
        if (self && self->TakesAnswers())
            done(ParseReplayResults(answer, count));
    });
}

void CExplorer1::Ping(std::function<void()> answered)
{
    QPointer<CExplorer1> self(this);
    page()->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [self, answered = std::move(answered)](const QVariant&) {
        if (self && self->TakesAnswers())
            answered();
    });
}

void CExplorer1::EndRenderer()
{
    const qint64 pid = page()->renderProcessPid();
    // Only a renderer of this page's own; no pid means none runs now.
    if (pid > 0 && ::kill(pid_t(pid), SIGKILL) != 0)
        qCWarning(lcBrowser, "the page's renderer %lld could not be ended", static_cast<long long>(pid));
}
