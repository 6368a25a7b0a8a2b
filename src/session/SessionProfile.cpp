#include "SessionProfile.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace {

// Asks for every response afresh. "Cache-Control: no-cache" on a request
// means no stored response may answer it without the origin being asked;
// the engine's cache then goes straight to the network.
class FreshRequests : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        info.setHttpHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        info.setHttpHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    }
};

} // namespace

std::unique_ptr<QWebEngineProfile> MakeSessionProfile(const QString& storageName)
{
    auto profile = storageName.isEmpty() ? std::make_unique<QWebEngineProfile>()
                                         : std::make_unique<QWebEngineProfile>(storageName);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // Cookies survive a restart, as the session's browser always kept them.
    if (!profile->isOffTheRecord())
        profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    profile->setUrlRequestInterceptor(new FreshRequests(profile.get()));
    return profile;
}
