#pragma once

#include "desktop/DesktopEntryExec.h"

#include <QString>
#include <QStringList>
#include <optional>

// The user's default program for web pages, from the XDG MIME defaults
// (mimeapps.list), as its desktop entry describes it.
struct HtmlHandler {
    QString entryPath;  // the desktop entry file
    QString exec;  // its Exec value, string escapes undone
    QString name;
    QString icon;
};

std::optional<HtmlHandler> FindDefaultHtmlHandler();

// The command that opens `url` with the handler: its Exec line cut at the
// first file or URL placeholder (%u %U %f %F, quoted or not), the other
// field codes expanded, then the URL as one argument of its own. nullopt
// when the Exec line cannot be read.
std::optional<QStringList> HtmlHandlerCommand(const HtmlHandler& handler, const QString& url);
