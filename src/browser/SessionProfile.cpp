#include "SessionProfile.h"

#include <QCoreApplication>
#include <QStandardPaths>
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

}  // namespace

std::unique_ptr<QWebEngineProfile> MakeSessionProfile(const QString& storageName)
{
    // The engine first makes a named profile's folder at its default place,
    // which follows the program's display name; for that moment the program
    // goes by the storage's name, so no folder is made beside the profile's.
    const QString displayName = QCoreApplication::applicationName();
    if (!storageName.isEmpty())
        QCoreApplication::setApplicationName(storageName);
    auto profile = storageName.isEmpty() ? std::make_unique<QWebEngineProfile>()
                                         : std::make_unique<QWebEngineProfile>(storageName);
    QCoreApplication::setApplicationName(displayName);
    if (!profile->isOffTheRecord()) {
        // Its folders are named after the storage, not the program's
        // display name: ~/.local/share/<name>/QtWebEngine/<name>.
        const QString tail = QLatin1Char('/') + storageName + QStringLiteral("/QtWebEngine/") + storageName;
        profile->setPersistentStoragePath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + tail);
        profile->setCachePath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + tail);
        // The engine's own rule, as any browser's: cookies the service meant
        // to last are kept on disk, session cookies end with the run, so no
        // live webmail session is left in the profile once it has ended.
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setUrlRequestInterceptor(new FreshRequests(profile.get()));
    return profile;
}
