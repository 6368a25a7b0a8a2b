/*
 * Finds the default text/html program by walking mimeapps.list files in XDG order. It takes the
 * first listed desktop id that resolves to an entry file with an Exec line. HtmlHandlerCommand
 * turns that Exec into an argument list that ends in the URL.
 */
#include "HtmlHandler.h"

#include "desktop/DesktopEntryFile.h"

#include <QFileInfo>

namespace {

const QString kMimeType = QStringLiteral("text/html");

// The mimeapps.list files in the order the XDG rules give them.
QStringList MimeAppsLists()
{
    // Config folders come before data folders, and the first list with a usable entry decides.
    QStringList lists;
    for (const QString& folder : XdgConfigFolders())
        lists << folder + QStringLiteral("/mimeapps.list");
    for (const QString& folder : XdgDataFolders())
        lists << folder + QStringLiteral("/applications/mimeapps.list");
    return lists;
}

QString DesktopEntryPath(const QString& desktopId)
{
    // Ids with a slash, or without ".desktop", give an empty path, which the caller skips.
    if (desktopId.contains(QLatin1Char('/')) || !desktopId.endsWith(QLatin1String(".desktop")))
        return {};
    // The first data folder that holds the file wins.
    for (const QString& folder : XdgDataFolders()) {
        const QString path = folder + QStringLiteral("/applications/") + desktopId;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

qsizetype PlaceholderAt(const QString& argument)
{
    // The loop stops before the last character, so a trailing lone "%" is never taken. For
    // "--url=%u" it returns 6; for "100%%" it returns -1.
    for (qsizetype i = 0; i + 1 < argument.size(); ++i) {
        if (argument[i] != QLatin1Char('%'))
            continue;
        const QChar code = argument[i + 1];
        if (code == QLatin1Char('u') || code == QLatin1Char('U') || code == QLatin1Char('f')
            || code == QLatin1Char('F'))
            return i;
        ++i;  // "%%" and other codes are passed over whole
    }
    return -1;
}

}  // namespace

std::optional<HtmlHandler> FindDefaultHtmlHandler()
{
    for (const QString& list : MimeAppsLists()) {
        const QString ids = ReadDesktopEntryGroup(list, QStringLiteral("Default Applications")).value(kMimeType);
        // Later ids in the same list are tried only when earlier ones resolve to no file or have
        // no Exec.
        for (const QString& id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString path = DesktopEntryPath(id.trimmed());
            if (path.isEmpty())
                continue;
            const QMap<QString, QString> entry = ReadDesktopEntryGroup(path, QStringLiteral("Desktop Entry"));
            const QString exec = entry.value(QStringLiteral("Exec"));
            if (exec.isEmpty())
                continue;
            return HtmlHandler{path, DesktopStringUnescape(exec), entry.value(QStringLiteral("Name")),
                               entry.value(QStringLiteral("Icon"))};
        }
    }
    return std::nullopt;
}

std::optional<QStringList> HtmlHandlerCommand(const HtmlHandler& handler, const QString& url)
{
    const std::optional<QStringList> arguments = SplitDesktopExec(handler.exec);
    if (!arguments)
        return std::nullopt;
    QStringList kept;
    for (const QString& argument : *arguments) {
        const qsizetype placeholder = PlaceholderAt(argument);
        if (placeholder < 0) {
            kept << argument;
            continue;
        }
        // Cut at the placeholder: what stood before it in its argument stays.
        if (placeholder > 0)
            kept << argument.left(placeholder);
        // Arguments after the placeholder are dropped. For example, "web --new-window %u --x"
        // becomes "web", "--new-window", then the URL, and "--url=%u" leaves "--url=" with the URL
        // as a separate argument.
        break;
    }
    QStringList command = ExpandDesktopExecFieldCodes(kept, {{}, handler.icon, handler.name, handler.entryPath});
    // An Exec line that expands to nothing gives nullopt, not a bare URL.
    if (command.isEmpty())
        return std::nullopt;
    command << url;
    return command;
}
