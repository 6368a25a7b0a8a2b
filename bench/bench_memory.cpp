// Memory and CPU of the checker's whole process tree (the engine's helper
// processes included) against a bare program of one hidden web view that
// loads the same pages, run alternately against the stand-in service.
//
//   bench_memory [rounds] [idle seconds] [other bench_memory]
//
// Each program runs as a child of this one (`bench_memory --child checker|bare
// <service> <folder>`), told what to do on its standard input and answering
// on its standard output, so that its tree is measured from outside. Given
// another build's bench_memory, its checker runs as a third program in the
// same rounds ("other"), so that two builds are compared under one load.
//
// Private memory is the unique set size: the pages of the tree's processes
// that no process outside it maps (Private_Clean + Private_Dirty); and the
// same with the clean pages of files (libraries) counted as shared, which
// does not depend on what else runs.

#include "BenchSupport.h"
#include "StandinServer.h"
#include "support/ProcessTree.h"
#include "app/CCheckerDlg.h"
#include "app/DesktopCheckerConfig.h"
#include "app/WatchParts.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPresenter.h"
#include "windows/WebRendering.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

// ---- the children -------------------------------------------------------

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Calls `command` with each line that arrives on standard input.
void ListenToStdin(QObject* owner, std::function<void(const QByteArray&)> command)
{
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, command] {
        char line[64];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            notifier->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        for (const QByteArray& word : QByteArray(line, int(n)).split('\n'))
            if (!word.isEmpty())
                command(word);
    });
}

int RunChecker(const QString& base, const QString& folder)
{
    QWebEngineProfile profile;
    profile.setHttpCacheType(QWebEngineProfile::NoCache);
    WatchParts watchParts(&profile, base);
    CheckerDlgConfig config = DesktopCheckerConfig();
    config.watch = &watchParts.watch();
    config.presentation.pause = &watchParts.pause();
    config.presentation.profile = &profile;
    config.exeDir = folder;
    config.autostartFolder = folder + QStringLiteral("/autostart");
    config.presentation.pageFolder = folder;
    config.optionsFile = folder + QStringLiteral("/larkspur-mail-checker.conf");
    config.reporter = [](QWidget*, const QString&, const QString& text, QMessageBox::Icon) {
        std::fprintf(stderr, "checker reports: %s\n", qPrintable(text));
    };
    config.trayAvailable = [] { return false; };
    CCheckerDlg window(config);
    window.OnInitDialog();
    window.findChild<QLineEdit*>(QStringLiteral("userIdEdit"))->setText(QStringLiteral("demo"));
    window.findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("demo"));
    // Long enough that no timed check falls into a measurement.
    window.findChild<QLineEdit*>(QStringLiteral("intervalEdit"))->setText(QStringLiteral("30"));
    window.OnEnKillfocusInterval();
    window.show();

    QObject::connect(&window, &CCheckerDlg::checkEnded, [] { Say("checked"); });
    NewMailsPresenter& presenter = window.presenter();
    // Asked after the slide only: the popup is made when first needed.
    QObject::connect(&presenter, &NewMailsPresenter::popupSlideFinished, [&presenter] {
        const CNewMailsDlg* popup = presenter.popupWindow();
        Say(popup->isVisible() && popup->height() > 0 ? "popup-up" : "popup-down");
    });
    ListenToStdin(&window, [&window](const QByteArray& command) {
        if (command == "check")
            window.watch().checkNow();
        else if (command == "hide")
            window.hide();
        else if (command == "stop")
            window.OnBnClickedStop();
    });
    window.OnBnClickedStart();
    return QApplication::exec();
}

// The same loads as a check, and nothing else, in one hidden web view: the
// entry page, the login form sent, the inbox.
int RunBare(const QString& base)
{
    QWebEngineProfile profile;
    profile.setHttpCacheType(QWebEngineProfile::NoCache);
    QWebEngineView view;
    QWebEnginePage& page = *new QWebEnginePage(&profile, &view);
    view.setPage(&page);
    int step = 0;
    const QWebEngineHttpRequest login = DemoLoginRequest(base);
    QObject::connect(&page, &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus
            && info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
            return;
        ++step;
        if (step == 1)
            page.load(login);
        else if (step == 2)
            page.load(QUrl(base + QStringLiteral("inbox?")));
        else if (step == 3)
            Say("checked");
    });
    auto check = [&] {
        step = 0;
        page.load(QUrl(base));
    };
    QObject dummy;
    ListenToStdin(&dummy, [&](const QByteArray& command) {
        if (command == "check")
            check();
    });
    check();
    return QApplication::exec();
}

// ---- measuring a process tree -------------------------------------------

struct Memory {
    double ussMb = 0;      // Private_Clean + Private_Dirty
    double privateMb = 0;  // the same, clean pages of files counted as shared
    double pssMb = 0;
    double anonymousMb = 0;
    int processes = 0;
};

Memory TreeMemory(int root)
{
    Memory memory;
    for (int pid : ProcessTree(root)) {
        QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
        if (!smaps.open(QIODevice::ReadOnly))
            continue;
        ++memory.processes;
        // Clean pages of a file (a library's code) are private only while
        // nothing else maps them; those count as shared, so that the figure
        // does not follow what else runs. A library's dirty pages are the
        // process's own copies.
        bool fileMapping = false;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() < 2)
                continue;
            if (!words[0].endsWith(':')) {
                // A mapping's first line: address range, perms, offset, device, inode, path.
                fileMapping = words.size() >= 6 && words[4] != "0" && words[5].startsWith('/')
                    && !words[5].startsWith("/memfd:") && !words[5].startsWith("/dev/");
                continue;
            }
            const double mb = words[1].toDouble() / 1024;
            if (words[0] == "Private_Dirty:") {
                memory.ussMb += mb;
                memory.privateMb += mb;
            } else if (words[0] == "Private_Clean:") {
                memory.ussMb += mb;
                if (!fileMapping)
                    memory.privateMb += mb;
            } else if (words[0] == "Pss:") {
                memory.pssMb += mb;
            } else if (words[0] == "Anonymous:") {
                memory.anonymousMb += mb;
            }
        }
    }
    return memory;
}

// Context switches of every thread of the tree so far: each is the end of
// a wait or a preemption, so their count over a time is the tree's wake-ups.
double TreeContextSwitches(int root)
{
    double total = 0;
    for (int pid : ProcessTree(root)) {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile status(tasks + '/' + task + QStringLiteral("/status"));
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                    total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
        }
    }
    return total;
}

// ---- the parent -----------------------------------------------------------

class Child {
public:
    Child(const QString& program, const QString& kind, const QString& base, const QString& folder)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        started = std::chrono::steady_clock::now();
        m_process.start(program, {QStringLiteral("--child"), kind, base, folder});
        if (!m_process.waitForStarted())
            qFatal("cannot start the %s program", qPrintable(kind));
    }
    ~Child()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    int pid() const { return int(m_process.processId()); }
    std::chrono::steady_clock::time_point started;
    void tell(const char* command)
    {
        m_process.write(QByteArray(command) + '\n');
        m_process.waitForBytesWritten();
    }
    // Waits for the line `event`, skipping others; fatal after two minutes.
    void await(const char* event)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (m_process.canReadLine())
                if (m_process.readLine().trimmed() == event)
                    return;
            if (clock.elapsed() > 120000 || m_process.state() != QProcess::Running)
                qFatal("no \"%s\" from the child", event);
            m_process.waitForReadyRead(500);
        }
    }

private:
    QProcess m_process;
};

void Settle(int ms)
{
    QThread::msleep(ms);
}

using Figures = std::map<std::string, std::vector<double>>;

// CPU seconds a minute and wake-ups a second over `seconds`.
std::pair<double, double> CpuOver(Child& child, int seconds)
{
    const double before = TreeCpuSeconds(child.pid());
    const double switches = TreeContextSwitches(child.pid());
    Settle(seconds * 1000);
    return {(TreeCpuSeconds(child.pid()) - before) * 60.0 / seconds,
            (TreeContextSwitches(child.pid()) - switches) / seconds};
}

void Record(Figures& figures, const std::string& state, const Memory& memory)
{
    figures[state + ": private MB (USS)"].push_back(memory.ussMb);
    figures[state + ": private MB, files' clean pages shared"].push_back(memory.privateMb);
    figures[state + ": proportional MB"].push_back(memory.pssMb);
    figures[state + ": anonymous MB"].push_back(memory.anonymousMb);
    figures[state + ": processes"].push_back(memory.processes);
}

// One run of one program through every state: `program` runs its child
// `kind`.
void RunOnce(const QString& program, const QString& kind, int idleSeconds, Figures& figures)
{
    const bool checker = kind == QLatin1String("checker");
    // A service of its own for each run: nothing unread at the start.
    StandinServer server({});
    if (server.start() < 0)
        qFatal("the stand-in cannot listen");
    const QString base = QString::fromStdString(server.baseUrl());
    QTemporaryDir folder;
    if (checker)
        QFile::copy(QStringLiteral(LARKSPUR_CARTOON), folder.path() + QStringLiteral("/Cartoon_letter.gif"));
    Child child(program, kind, base, folder.path() + '/');
    child.await("checked");
    if (const auto first = server.firstRequestTime())
        figures["exec -> first request s"].push_back(std::chrono::duration<double>(*first - child.started).count());
    Settle(3000);
    Record(figures, "idle after the first check", TreeMemory(child.pid()));

    // From here on the main window is hidden, as it is in the tray.
    child.tell("hide");
    Settle(1000);
    server.deliver("Sender", "A subject");
    const double cycleStart = TreeCpuSeconds(child.pid());
    child.tell("check");
    child.await("checked");
    const double checked = TreeCpuSeconds(child.pid());
    if (checker)
        child.await("popup-up");
    const double up = TreeCpuSeconds(child.pid());
    Settle(500);
    Record(figures, "popup up", TreeMemory(child.pid()));
    if (checker)
        child.await("popup-down");
    const double down = TreeCpuSeconds(child.pid());
    figures["CPU s per check cycle"].push_back(down - cycleStart);
    // Where a cycle's time goes: the check, the popup's page and slide-in,
    // the time it stays up and the slide-out.
    figures["  of which the check"].push_back(checked - cycleStart);
    figures["  of which check end -> popup fully up"].push_back(up - checked);
    figures["  of which the popup up and falling"].push_back(down - up);
    Settle(2000);
    Record(figures, "after the slide-out", TreeMemory(child.pid()));
    const auto [between, wakeUps] = CpuOver(child, idleSeconds);
    figures["CPU s/min between checks, window hidden"].push_back(between);
    figures["wake-ups/s between checks"].push_back(wakeUps);

    for (int i = 0; i < 20; ++i) {
        server.deliver("Sender " + std::to_string(i), "Subject " + std::to_string(i));
        child.tell("check");
        child.await("checked");
    }
    if (checker)
        child.await("popup-down");
    Settle(2000);
    Record(figures, "after twenty checks", TreeMemory(child.pid()));

    child.tell("stop");
    Settle(1000);
    figures["CPU s/min idle, stopped, window hidden"].push_back(CpuOver(child, idleSeconds).first);
}

void PrintRaw(const char* program, const std::vector<double>& values)
{
    std::printf("    %-6s", program);
    for (double value : values)
        std::printf(" %.3f", value);
    std::printf("\n");
}

int RunBenchmark(int rounds, int idleSeconds, const QString& other)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString checkerKind = QStringLiteral("checker");
    Figures checker, bare, before;
    for (int round = 0; round < rounds; ++round) {
        // Alternate the order, so that a change of load falls on each alike.
        std::vector<std::function<void()>> runs{
            [&] { RunOnce(self, checkerKind, idleSeconds, checker); },
            [&] { RunOnce(self, QStringLiteral("bare"), idleSeconds, bare); },
        };
        if (!other.isEmpty())
            runs.push_back([&] { RunOnce(other, checkerKind, idleSeconds, before); });
        if (round % 2 == 1)
            std::reverse(runs.begin(), runs.end());
        for (const auto& run : runs)
            run();
        std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }
    std::printf("%d rounds, CPU over %d s; medians, the ratio to the bare's (median of the rounds' ratios)\n", rounds,
                idleSeconds);
    std::printf("%-48s %9s %9s %7s", "", "checker", "bare", "ratio");
    if (!other.isEmpty())
        std::printf(" %9s %7s", "other", "ratio");
    std::printf("\n");
    auto ratio = [&bare](const std::string& name, const std::vector<double>& values) {
        const std::vector<double>& base = bare[name];
        std::vector<double> ratios;
        for (size_t i = 0; i < values.size() && i < base.size(); ++i)
            ratios.push_back(base[i] > 0 ? values[i] / base[i] : 0);
        return ratios.empty() ? 0.0 : Median(ratios);
    };
    for (const auto& [name, values] : checker) {
        std::printf("%-48s %9.3f %9.3f %7.2f", name.c_str(), Median(values),
                    bare[name].empty() ? 0.0 : Median(bare[name]), ratio(name, values));
        if (!other.isEmpty() && !before[name].empty())
            std::printf(" %9.3f %7.2f", Median(before[name]), ratio(name, before[name]));
        std::printf("\n");
    }
    std::printf("\nraw figures, round by round\n");
    for (const auto& [name, values] : checker) {
        std::printf("%s\n", name.c_str());
        PrintRaw("checker", values);
        PrintRaw("bare", bare[name]);
        if (!other.isEmpty())
            PrintRaw("other", before[name]);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (argc == 5 && QByteArray(argv[1]) == "--child") {
        // The checker draws its views as the program does; the bare as
        // the engine does by default.
        if (QByteArray(argv[2]) == "checker")
            RenderWebViewsInSoftware();
        QApplication application(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        const QString kind = QString::fromLocal8Bit(argv[2]);
        const QString base = QString::fromLocal8Bit(argv[3]);
        return kind == QLatin1String("checker") ? RunChecker(base, QString::fromLocal8Bit(argv[4])) : RunBare(base);
    }
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int idleSeconds = argc > 2 ? std::max(5, std::atoi(argv[2])) : 60;
    const QString other = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    return RunBenchmark(rounds, idleSeconds, other);
}
