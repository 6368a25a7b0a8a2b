// Measures (a) one whole check, Start to the end of the inbox scan, against
// the bare loads of the same pages in one hidden web view of the same
// engine, in time and in the CPU of the process tree (the engine's helpers
// included), and (b) the inbox snapshot and scan for inboxes of growing size.
//
//   bench_check [rounds]

#include "BenchSupport.h"
#include "StandinServer.h"
#include "app/CCheckerDlg.h"
#include "app/DesktopCheckerConfig.h"
#include "app/WatchParts.h"
#include "browser/CExplorer1.h"
#include "session/InboxScan.h"
#include "support/ProcessTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs the event loop until done() holds; false after a minute.
template <typename Done> bool Spin(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // The limit is one minute of wall time; WholeCheck treats a false return as fatal, while
        // BareLoads and MeasureScan go on regardless.
        if (clock.elapsed() > 60000)
            return false;
        // Blocks for at most 5 ms waiting for events, so done() is checked again at least that
        // often without a busy loop.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Wall time and CPU time of one measured run.
struct Cost {
    // Milliseconds of wall time.
    double ms = 0;
    // CPU seconds of the whole process tree, taken as the difference of two TreeCpuSeconds
    // readings.
    double cpuS = 0;
};

Cost WholeCheck(const QString& base)
{
    // A profile made without a storage name is off the record, so each run starts with no cookies
    // or cache from the round before.
    QWebEngineProfile profile;
    WatchParts parts(&profile, base);
    CheckerDlgConfig config = DesktopCheckerConfig();
    config.watch = &parts.watch();
    config.presentation.pause = &parts.pause();
    config.presentation.profile = &profile;
    config.exeDir = QDir::tempPath();
    bool failed = false;
    // Any report from the dialog sets failed, which ends the wait below and makes the run fatal.
    config.reporter = [&](QWidget*, const QString&, const QString&, QMessageBox::Icon) { failed = true; };
    CCheckerDlg window(config);
    // The edits are looked up by object name only after OnInitDialog.
    window.OnInitDialog();
    window.findChild<QLineEdit*>("userIdEdit")->setText("demo");
    window.findChild<QLineEdit*>("passwordEdit")->setText("demo");
    bool ended = false;
    QObject::connect(&window, &CCheckerDlg::checkEnded, [&] { ended = true; });

    QElapsedTimer clock;
    clock.start();
    // The CPU reading is taken after setup, so only Start and what follows are counted.
    const double cpu = TreeCpuSeconds(int(getpid()));
    window.OnBnClickedStart();
    if (!Spin([&] { return ended || failed; }) || failed)
        qFatal("the check did not reach the inbox");
    // Nanoseconds over 1e6 keep fractions of a millisecond; 1234567 ns gives 1.234567 ms.
    return {double(clock.nsecsElapsed()) / 1e6, TreeCpuSeconds(int(getpid())) - cpu};
}

Cost BareLoads(const QString& base)
{
    QWebEngineProfile profile;
    QWebEngineView view;
    // The view is the page's Qt parent and deletes it, and the view is declared after the profile,
    // so it is destroyed first and the page never outlives its profile.
    QWebEnginePage& page = *new QWebEnginePage(&profile, &view);
    view.setPage(&page);
    int finished = 0;
    QObject::connect(&page, &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo& info) {
        // Only successful loads count; a failed one leaves the count short, and the next Spin runs
        // to its one-minute limit.
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            ++finished;
    });
    const QWebEngineHttpRequest login = DemoLoginRequest(base);

    QElapsedTimer clock;
    clock.start();
    const double cpu = TreeCpuSeconds(int(getpid()));
    page.load(QUrl(base));
    Spin([&] { return finished == 1; });
    page.load(login);  // answered by the page after the login
    Spin([&] { return finished == 2; });
    page.load(QUrl(base + "inbox?"));
    Spin([&] { return finished == 3; });
    return {double(clock.nsecsElapsed()) / 1e6, TreeCpuSeconds(int(getpid())) - cpu};
}

void MeasureCheck(int rounds)
{
    // Five unread mails are delivered before the server starts, so every check finds the same
    // inbox.
    StandinServer server({});
    for (int i = 0; i < 5; ++i)
        server.deliver("Sender " + std::to_string(i), "Subject " + std::to_string(i));
    server.start();
    const QString base = QString::fromStdString(server.baseUrl());
    // These two results are discarded; they only take the first-use costs out of the measured
    // rounds.
    WholeCheck(base);  // warm the engine up
    BareLoads(base);

    // Alternately, so that a change of load falls on both alike.
    std::vector<double> checks, bare, checksCpu, bareCpu;
    for (int i = 0; i < rounds; ++i) {
        const Cost check = WholeCheck(base);
        const Cost loads = BareLoads(base);
        checks.push_back(check.ms);
        checksCpu.push_back(check.cpuS);
        bare.push_back(loads.ms);
        bareCpu.push_back(loads.cpuS);
    }
    // Median sorts and takes index size/2: with 15 rounds that is the 8th smallest, and with an
    // even count it is the upper middle value.
    const double check = Median(checks);
    const double loads = Median(bare);
    std::printf("whole check: median %.1f ms, %.3f CPU s over %d rounds\n", check, Median(checksCpu), rounds);
    std::printf("bare loads of the same pages: median %.1f ms, %.3f CPU s\n", loads, Median(bareCpu));
    // A zero CPU figure for the bare loads prints a ratio of 0 instead of dividing by zero.
    std::printf("ratio check / bare loads: %.2f in time, %.2f in CPU\n\n", check / loads,
                Median(bareCpu) > 0 ? Median(checksCpu) / Median(bareCpu) : 0.0);
}

void MeasureScan(int rows, int rounds)
{
    StandinServer server({});
    for (int i = 0; i < rows; ++i)
        server.deliver("Sender number " + std::to_string(i), "A subject line for mail " + std::to_string(i));
    server.start();
    const QString base = QString::fromStdString(server.baseUrl());

    QWebEngineProfile profile;
    CExplorer1 browser;
    browser.UseProfile(&profile);
    int complete = 0;
    QObject::connect(&browser, &CExplorer1::DocumentComplete, [&] { ++complete; });
    const QWebEngineHttpRequest login = DemoLoginRequest(base);
    // The login is posted first, so the session is held in the profile before the inbox is opened;
    // each DocumentComplete advances the count.
    browser.page()->load(login);
    Spin([&] { return complete == 1; });
    browser.Navigate(base + "inbox");
    Spin([&] { return complete == 2; });

    std::vector<double> times;
    int found = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        browser.get_Document([&](std::optional<PageSnapshot> snapshot) {
            // found is overwritten every round, so the last round's count is printed.
            found = ScanInboxTable(*snapshot->document, browser.get_LocationURL())->mailCount();
            done = true;
        });
        Spin([&] { return done; });
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // What the snapshot hands over, and what parsing that alone costs.
    QString json;
    // The script runs in the application world, apart from the page's own scripts; its answer is
    // the JSON text that ParsePageSnapshot reads.
    browser.page()->runJavaScript(PageSnapshotScript(), QWebEngineScript::ApplicationWorld,
                                  [&](const QVariant& answer) { json = answer.toString(); });
    Spin([&] { return !json.isEmpty(); });
    std::vector<double> parses;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        // The parse result is dropped; only its time is kept.
        ParsePageSnapshot(json);
        parses.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double median = Median(times);
    // Per-row time is the median over the row count: 20 ms over 1000 rows prints 0.0200.
    std::printf("scan of %6d rows (snapshot included): median %8.2f ms, %.4f ms per row, %d mails found;"
                " snapshot %lld characters, parsed in %.2f ms\n",
                rows, median, median / rows, found, static_cast<long long>(json.size()), Median(parses));
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt WebEngine needs this attribute set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // A non-numeric argument gives 0 from atoi and is raised to 1; without an argument there are
    // 15 rounds.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    MeasureCheck(rounds);
    for (int rows : {10, 1000, 10000})
        MeasureScan(rows, std::min(rounds, 7));
    return 0;
}
