#include "CExplorer1.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

// The control's page: new-window requests go to the control's handler.
class CExplorer1::Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, CExplorer1* control)
        : QWebEnginePage(profile, control), m_control(control) {}

protected:
    QWebEnginePage* createWindow(WebWindowType) override
    {
        return m_control->m_newWindowHandler ? m_control->m_newWindowHandler() : nullptr;
    }

private:
    CExplorer1* m_control;
};

namespace {

// Whether a finished or failed load brought a page of the service. An HTTP
// error below 500 is the service's own answer; a server error, a refused
// or lost connection, a failed name lookup or a body cut short is not.
bool PageArrived(const QWebEngineLoadingInfo& info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
        return true;
    return info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() < 500;
}

} // namespace

CExplorer1::CExplorer1(QWidget* parent)
    : QWebEngineView(parent)
{
}

void CExplorer1::UseProfile(QWebEngineProfile* profile)
{
    auto* page = new Page(profile, this);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // A load stopped by the next navigation completes no document.
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
            || info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            emit DocumentComplete(info.url().toString(), PageArrived(info));
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this](QWebEnginePage::RenderProcessTerminationStatus status) {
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
    // The engine discards only a page nobody sees.
    if (!isVisible() && page()->lifecycleState() == QWebEnginePage::LifecycleState::Active)
        page()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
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
    QPointer<CExplorer1> self(this);
    // The session's scripts run in the application's own world: the page can
    // neither see them nor replace the functions they call.
    page()->runJavaScript(PageSnapshotScript(), QWebEngineScript::ApplicationWorld,
                          [self, done = std::move(done)](const QVariant& answer) {
                              if (!self)
                                  return;
                              done(answer.typeId() == QMetaType::QString ? ParsePageSnapshot(answer.toString())
                                                                         : std::nullopt);
                          });
}

void CExplorer1::ReplayWrites(const PageSnapshot& snapshot, std::function<void(std::vector<bool>)> done)
{
    QPointer<CExplorer1> self(this);
    const std::size_t count = snapshot.document->writes().size();
    page()->runJavaScript(ReplayScript(snapshot.token, snapshot.document->writes()), QWebEngineScript::ApplicationWorld,
                          [self, count, done = std::move(done)](const QVariant& answer) {
                              if (self)
                                  done(ParseReplayResults(answer, count));
                          });
}
