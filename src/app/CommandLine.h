#pragma once

#include <QStringList>

// The command line: without an option the program starts as always; with
// one it speaks to the running copy over the session bus and ends.
// Whether the arguments ask for the command line rather than the program.
bool WantsCommandLine(const QStringList& arguments);
// Runs the command line (a QCoreApplication exists); gives the exit status.
int RunCommandLine(const QStringList& arguments);
