#include "CCheckerApp.h"

#include "app/CCheckerDlg.h"
#include "app/DesktopCheckerConfig.h"
#include "app/WatchParts.h"
#include "app/SignalBridge.h"
#include "app/SingleInstance.h"
#include "desktop/AppInfo.h"
#include "desktop/KeyringWatcher.h"
#include "desktop/NetworkWatcher.h"
#include "desktop/SleepWatcher.h"
#include "browser/SessionProfile.h"
#include "settings/SavedPassword.h"
#include "session/ServiceEntry.h"

#include <QApplication>
#include <QWebEngineProfile>

CCheckerApp::CCheckerApp()
    : m_strMutexName(QString::fromUtf8(kMutexName))
{
}

int CCheckerApp::InitInstance()
{
    SingleInstance instance(m_strMutexName);
    if (!instance.claim())
        return 0;

    // The parts, in the order they end in reverse: the profile outlives the
    // pages of the watch's browser and of the window.
    const std::unique_ptr<QWebEngineProfile> profile = MakeSessionProfile(QString::fromUtf8(kProfileName));
    WatchParts parts(profile.get(), QString::fromUtf8(kServiceEntryUrl));
    Watch& watch = parts.watch();

    CheckerDlgConfig config = DesktopCheckerConfig();
    config.watch = &watch;
    config.profile = profile.get();
    CCheckerDlg dialog(config);
    QObject::connect(&instance, &SingleInstance::showRequested, &dialog, &CCheckerDlg::BringToFront);
    // The watch checks at once when the network returns or the machine
    // wakes, and a saved password waits for a keyring that comes up late.
    NetworkWatcher network;
    QObject::connect(&network, &NetworkWatcher::networkBack, &watch, &Watch::CheckNow);
    SleepWatcher sleep;
    QObject::connect(&sleep, &SleepWatcher::resumed, &watch, &Watch::CheckNow);
    KeyringWatcher keyring;
    QObject::connect(&keyring, &KeyringWatcher::changed, config.savedPassword.get(), &SavedPassword::OnKeyringChanged);
    SignalBridge signalBridge;
    QObject::connect(&signalBridge, &SignalBridge::terminationRequested, &dialog, &CCheckerDlg::OnClose);
    // The end of the desktop session quits the loop: the window then ends
    // the way a close request ends it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &dialog, &CCheckerDlg::OnClose);
    QObject::connect(&dialog, &CCheckerDlg::windowEnded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    dialog.OnInitDialog();
    dialog.show();
    QApplication::exec();
    return 0;
}
