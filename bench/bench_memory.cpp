// Memory and CPU of the checker's whole process tree (the engine's helper
// processes included) against a bare program of one hidden web view that
// loads the same pages, run alternately against the stand-in service.
//
//   bench_memory [rounds] [idle seconds]
//
// Each program runs as a child of this one (`bench_memory --child checker|bare
// <service> <folder>`), told what to do on its standard input and answering
// on its standard output, so that its tree is measured from outside.

#include "BenchSupport.h"
#include "StandinServer.h"
#include "support/ProcessTree.h"
#include "app/CCheckerDlg.h"
#include "app/DesktopCheckerConfig.h"
#include "app/WatchParts.h"
#include "windows/CNewMailsDlg.h"
#include "windows/NewMailsPresenter.h"
#include "windows/PopupSlide.h"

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

#include <algorithm>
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
    QObject::connect(presenter.popupSlide(), &PopupSlide::finished, [popup = presenter.popupWindow()] {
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

// The same loads as a check, and nothing else: the entry page, the login
// form sent, the inbox.
int RunBare(const QString& base)
{
    QWebEngineProfile profile;
    profile.setHttpCacheType(QWebEngineProfile::NoCache);
    QWebEnginePage page(&profile);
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
    double pssMb = 0;
    double anonymousMb = 0;
    int processes = 0;
};

Memory TreeMemory(int root)
{
    Memory memory;
    for (int pid : ProcessTree(root)) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        ++memory.processes;
        for (const QByteArray& line : rollup.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() < 2)
                continue;
            if (words[0] == "Pss:")
                memory.pssMb += words[1].toDouble() / 1024;
            else if (words[0] == "Anonymous:")
                memory.anonymousMb += words[1].toDouble() / 1024;
        }
    }
    return memory;
}

// ---- the parent -----------------------------------------------------------

class Child {
public:
    Child(const QString& kind, const QString& base, const QString& folder)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), kind, base, folder});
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

double CpuOver(Child& child, int seconds)
{
    const double before = TreeCpuSeconds(child.pid());
    Settle(seconds * 1000);
    return (TreeCpuSeconds(child.pid()) - before) * 60.0 / seconds;
}

void Record(Figures& figures, const std::string& state, const Memory& memory)
{
    figures[state + ": proportional MB"].push_back(memory.pssMb);
    figures[state + ": anonymous MB"].push_back(memory.anonymousMb);
    figures[state + ": processes"].push_back(memory.processes);
}

// One run of one program through every state.
void RunOnce(bool checker, int idleSeconds, Figures& figures)
{
    // A service of its own for each run: nothing unread at the start.
    StandinServer server({});
    if (server.start() < 0)
        qFatal("the stand-in cannot listen");
    const QString base = QString::fromStdString(server.baseUrl());
    QTemporaryDir folder;
    if (checker)
        QFile::copy(QStringLiteral(LARKSPUR_CARTOON), folder.path() + QStringLiteral("/Cartoon_letter.gif"));
    Child child(checker ? QStringLiteral("checker") : QStringLiteral("bare"), base, folder.path() + '/');
    child.await("checked");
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
    figures["  of which the popup rising"].push_back(up - checked);
    figures["  of which the popup up and falling"].push_back(down - up);
    Settle(2000);
    Record(figures, "after the slide-out", TreeMemory(child.pid()));
    figures["CPU s/min idle, checking on, window hidden"].push_back(CpuOver(child, idleSeconds));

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
    figures["CPU s/min idle, stopped, window hidden"].push_back(CpuOver(child, idleSeconds));
}

int RunBenchmark(int rounds, int idleSeconds)
{
    Figures checker, bare;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which program goes first.
        const bool checkerFirst = round % 2 == 0;
        RunOnce(checkerFirst, idleSeconds, checkerFirst ? checker : bare);
        RunOnce(!checkerFirst, idleSeconds, checkerFirst ? bare : checker);
        std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }
    std::printf("%d rounds, CPU over %d s; checker and bare medians, checker/bare ratio min and median\n", rounds,
                idleSeconds);
    std::printf("%-48s %10s %10s %8s %8s\n", "", "checker", "bare", "min", "median");
    for (const auto& [name, values] : checker) {
        const std::vector<double>& other = bare[name];
        std::vector<double> ratios;
        for (size_t i = 0; i < values.size() && i < other.size(); ++i)
            ratios.push_back(other[i] > 0 ? values[i] / other[i] : 0);
        std::printf("%-48s %10.2f %10.2f %8.2f %8.2f\n", name.c_str(), Median(values), Median(other),
                    *std::min_element(ratios.begin(), ratios.end()), Median(ratios));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (argc == 5 && QByteArray(argv[1]) == "--child") {
        QApplication application(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        const QString kind = QString::fromLocal8Bit(argv[2]);
        const QString base = QString::fromLocal8Bit(argv[3]);
        return kind == QLatin1String("checker") ? RunChecker(base, QString::fromLocal8Bit(argv[4])) : RunBare(base);
    }
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int idleSeconds = argc > 2 ? std::max(5, std::atoi(argv[2])) : 60;
    return RunBenchmark(rounds, idleSeconds);
}
