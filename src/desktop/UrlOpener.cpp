#include "UrlOpener.h"

#include "desktop/HtmlHandler.h"
#include "desktop/LinkOpenError.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

int DesktopOpenUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url)) ? kOpenSucceeded : kOpenNoAssociation;
}

int StartProgram(const QStringList& command)
{
    if (command.isEmpty())
        return kOpenFileNotFound;
    const QString program = command.first().contains(QLatin1Char('/'))
        ? command.first()
        : QStandardPaths::findExecutable(command.first());
    const QFileInfo info(program);
    if (program.isEmpty() || !info.exists())
        return kOpenFileNotFound;
    if (!info.isFile() || !info.isExecutable())
        return kOpenAccessDenied;
    QProcess process;
    process.setProgram(program);
    process.setArguments(command.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached() ? kOpenSucceeded : kOpenBadProgram;
}

int OpenUrlWithFallback(const QString& url, const std::function<int(const QString&)>& desktopOpen)
{
    const int result = desktopOpen(url);
    if (result > 32)
        return result;
    // The fallback needs a default web page program with a usable command;
    // without one the desktop's answer stands.
    const std::optional<HtmlHandler> handler = FindDefaultHtmlHandler();
    if (!handler)
        return result;
    const std::optional<QStringList> command = HtmlHandlerCommand(*handler, url);
    if (!command)
        return result;
    return StartProgram(*command);
}
