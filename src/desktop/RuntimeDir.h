#pragma once

#include <QString>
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
