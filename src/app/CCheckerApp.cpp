#include "CCheckerApp.h"

#include "app/CCheckerDlg.h"
#include "app/DBusFace.h"
#include "app/DesktopCheckerConfig.h"
#include "app/ServiceChoice.h"
#include "app/ServiceSwitch.h"
#include "app/SignalBridge.h"
#include "app/SingleInstance.h"
#include "app/WatchParts.h"
#include "app/WindowFaceActions.h"
#include "browser/SessionProfile.h"
#include "desktop/AppInfo.h"
#include "desktop/KeyringWatcher.h"
#include "desktop/Log.h"
#include "desktop/NetworkWatcher.h"
#include "desktop/SleepWatcher.h"
#include "session/ServiceCatalog.h"
#include "session/ServiceEntry.h"
#include "settings/SavedPassword.h"

#include <QApplication>
#include <QWebEngineProfile>

CCheckerApp::CCheckerApp(MessageReporter report)
    : m_strMutexName(QString::fromUtf8(kMutexName))
    , m_report(std::move(report))
{
}

int CCheckerApp::InitInstance()
{
    SingleInstance instance(m_strMutexName);
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::Second:
        return 0;
    case SingleInstance::Claim::Unsure: {
        // Two copies would check the same mailbox and overwrite each other's
        // settings: nothing starts until the user has seen why.
        const QString text = tr("%1 cannot make sure that it runs only once.\n\n%2\n\n"
                                "Free some space there or remove what stands in the way, then start it again.")
                                 .arg(QString::fromUtf8(kAppName), instance.problem());
        qCCritical(lcDesktop).noquote() << text;
        m_report(nullptr, QString::fromUtf8(kAppTitle), text, QMessageBox::Critical);
        return 1;
    }
    }
    // From here on a termination signal never kills the run outright: it is
    // handed to the event loop, where the window ends the way the desktop
    // asks (a signal that comes while the parts are built waits there). Set
    // before the name on the bus is taken: whoever sees the name may ask
    // the run to end at once.
    SignalBridge signalBridge;
    // A copy whose lock stands where this environment does not look (other
    // folders named) holds the name on the session bus all the same.
    if (!instance.claimBusName(QDBusConnection::sessionBus()))
        return 0;

    // The parts, in the order they end in reverse: the profile outlives the
    // pages of the watch's browser and of the window.
    CheckerDlgConfig config = DesktopCheckerConfig();
    // The built-in service, or the described one the options choose; one
    // that cannot be had is told, and the built-in service stands in.
    const auto chooseService = [optionsFile = config.optionsFile] {
        return ChooseService(ReadServiceOptions(optionsFile), ServiceCatalog(ServiceCatalog::DefaultUserFolder()),
                             QString::fromUtf8(kServiceEntryUrl));
    };
    const ServiceChoice service = chooseService();
    if (!service.problem.isEmpty())
        qCWarning(lcDesktop).noquote() << service.problem;
    const std::unique_ptr<QWebEngineProfile> profile = MakeSessionProfile(QString::fromUtf8(kProfileName));
    WatchParts parts(profile.get(), service.sessionMaker());
    Watch& watch = parts.watch();

    config.service = service.description ? std::optional<QString>(service.description->name) : std::nullopt;
    config.serviceHint = service.describedHint(QLocale().name());
    config.serviceProblem = service.problem;
    // A service chosen in the window is watched from the next Start on.
    ServiceSwitch serviceSwitch(watch, service, chooseService);
    config.serviceChosen = [&serviceSwitch] { serviceSwitch.OnChoiceChanged(); };
    config.watch = &watch;
    config.presentation.pause = &parts.pause();
    config.presentation.profile = profile.get();
    CCheckerDlg dialog(config);
    QObject::connect(&instance, &SingleInstance::showRequested, &dialog, &CCheckerDlg::BringToFront);
    QObject::connect(&serviceSwitch, &ServiceSwitch::serviceChanged, &dialog, [&dialog](const ServiceChoice& choice) {
        dialog.showServiceHint(choice.describedHint(QLocale().name()));
    });
    // The watch checks at once when the network returns or the machine
    // wakes, and a saved password waits for a keyring that comes up late.
    NetworkWatcher network;
    QObject::connect(&network, &NetworkWatcher::networkBack, &watch, &Watch::checkNow);
    SleepWatcher sleep;
    QObject::connect(&sleep, &SleepWatcher::resumed, &watch, &Watch::checkNow);
    KeyringWatcher keyring;
    QObject::connect(&keyring, &KeyringWatcher::changed, config.savedPassword.get(), &SavedPassword::OnKeyringChanged);
    QObject::connect(&keyring, &KeyringWatcher::gone, config.savedPassword.get(), &SavedPassword::OnKeyringGone);
    // The D-Bus face speaks for the watch; only this copy holds its name.
    DBusFace face(watch, parts.pause(), WindowFaceActions(dialog));
    face.Register(QDBusConnection::sessionBus());
    QObject::connect(&signalBridge, &SignalBridge::terminationRequested, &dialog, &CCheckerDlg::OnEndRequested);
    // The end of the desktop session quits the loop: the window then ends
    // the way a termination signal ends it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &dialog, &CCheckerDlg::OnEndRequested);
    QObject::connect(&dialog, &CCheckerDlg::windowEnded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    dialog.OnInitDialog();
    dialog.show();
    QApplication::exec();
    return 0;
}
