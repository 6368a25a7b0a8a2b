#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The answer of an opener: a code of LinkOpenError.h, above 32 on success.
using OpenDone = std::function<void(int code)>;

// Opens a link as the link label does: the desktop's own opener first, then
// the default web page program started directly. Answers once through
// `done`, later or at once, and never blocks the window meanwhile.
using UrlOpener = std::function<void(const QString& url, OpenDone done)>;

// An opener still running this long after its start has handed the link to
// a program that keeps it waiting: the link counts as opened.
inline constexpr int kOpenerGraceMs = 3000;

// How the desktop opens a link: `opener` (looked up on PATH unless it is a
// path) runs without a shell, the URL its one argument, and its end is the
// answer (OpenerExitCode). A missing opener answers kOpenFileNotFound.
void DesktopOpenUrl(const QString& url, OpenDone done, const QString& opener = QStringLiteral("xdg-open"),
                    int graceMs = kOpenerGraceMs);

// Starts `command` (program, then arguments) without a shell. The codes for
// what goes wrong: the program is not there, 2; there but not executable,
// 5; it could not be started, 11.
int StartProgram(const QStringList& command);

// The two steps together. `desktopOpen` stands for DesktopOpenUrl.
void OpenUrlWithFallback(const QString& url, OpenDone done, const UrlOpener& desktopOpen = {});
