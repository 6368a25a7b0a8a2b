#include "UrlOpener.h"

#include "desktop/HtmlHandler.h"
#include "desktop/LinkOpenError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// The program a command names: a path as it is, a name looked up on PATH;
// empty when there is none.
QString ProgramPath(const QString& name)
{
    return name.contains(QLatin1Char('/')) ? name : QStandardPaths::findExecutable(name);
}

// Why a program cannot be started, or nullopt when it can be tried.
std::optional<int> CannotStart(const QString& program)
{
    const QFileInfo info(program);
    if (program.isEmpty() || !info.exists())
        return kOpenFileNotFound;
    if (!info.isFile() || !info.isExecutable())
        return kOpenAccessDenied;
    return std::nullopt;
}

}  // namespace

void DesktopOpenUrl(const QString& url, OpenDone done, const QString& opener, int graceMs)
{
    const QString program = ProgramPath(opener);
    if (const std::optional<int> code = CannotStart(program)) {
        done(*code);
        return;
    }
    // The opener lives on its own until it ends; the first of its end, its
    // failure to start and the grace time answers.
    auto* process = new QProcess(QCoreApplication::instance());
    auto answer = [done = std::move(done), answered = std::make_shared<bool>(false)](int code) {
        if (!*answered) {
            *answered = true;
            done(code);
        }
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer](int exitCode, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit ? OpenerExitCode(exitCode) : kOpenAssociationIncomplete);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            answer(kOpenBadProgram);
            process->deleteLater();
        }
    });
    QTimer::singleShot(graceMs, process, [answer] { answer(kOpenSucceeded); });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, {url});
}

int StartProgram(const QStringList& command)
{
    if (command.isEmpty())
        return kOpenFileNotFound;
    const QString program = ProgramPath(command.first());
    if (const std::optional<int> code = CannotStart(program))
        return *code;
    QProcess process;
    process.setProgram(program);
    process.setArguments(command.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached() ? kOpenSucceeded : kOpenBadProgram;
}

void OpenUrlWithFallback(const QString& url, OpenDone done, const UrlOpener& desktopOpen)
{
    auto fallback = [url, done = std::move(done)](int result) {
        if (result > 32) {
            done(result);
            return;
        }
        // The fallback needs a default web page program with a usable
        // command; without one the desktop's answer stands.
        const std::optional<HtmlHandler> handler = FindDefaultHtmlHandler();
        const std::optional<QStringList> command = handler ? HtmlHandlerCommand(*handler, url) : std::nullopt;
        done(command ? StartProgram(*command) : result);
    };
    if (desktopOpen)
        desktopOpen(url, std::move(fallback));
    else
        DesktopOpenUrl(url, std::move(fallback));
}
