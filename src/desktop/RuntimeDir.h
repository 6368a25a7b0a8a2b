#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The user's private folder for files that live as long as the session:
// $XDG_RUNTIME_DIR when set, else "larkspur-mail-checker-<uid>" in the temp
// folder, made 0700 and refused unless it is a real folder owned by the user
// with no access for others; where that name is taken by someone else,
// "larkspur-mail-checker" in the user's cache folder, on the same terms.
// nullopt when no such folder can be had.
std::optional<QString> PrivateRuntimeDir();

// "larkspur-mail-checker" in the user's cache folder, made 0700, on the same
// terms: a second private place where the runtime folder cannot hold a file.
std::optional<QString> PrivateCacheDir();

// Every private folder that a copy of the program started in another
// environment (with or without $XDG_RUNTIME_DIR, another temp folder) may
// have taken as its runtime folder, as far as this one can tell; none is
// made, and only real folders owned by the user alone are named.
QStringList PossibleRuntimeDirs();
