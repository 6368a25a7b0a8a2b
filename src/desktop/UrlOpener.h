#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Opens a link as the link label does: the desktop's own opener first, then
// the default web page program started directly. The result is a code of
// LinkOpenError.h: above 32 on success.
using UrlOpener = std::function<int(const QString& url)>;

// How the desktop opens a link; kOpenSucceeded, or kOpenNoAssociation when
// no program takes that kind of link.
int DesktopOpenUrl(const QString& url);

// Starts `command` (program, then arguments) without a shell. The codes for
// what goes wrong: the program is not there, 2; there but not executable,
// 5; it could not be started, 11.
int StartProgram(const QStringList& command);

// The two steps together. `desktopOpen` stands for DesktopOpenUrl.
int OpenUrlWithFallback(const QString& url, const std::function<int(const QString&)>& desktopOpen = DesktopOpenUrl);
