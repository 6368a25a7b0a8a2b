#pragma once

#include <QString>

// Result codes of opening a link, as the link label reports them: above 32
// is success; the rest name what went wrong.
inline constexpr int kOpenSucceeded = 33;
inline constexpr int kOpenOutOfResources = 0;
inline constexpr int kOpenFileNotFound = 2;
inline constexpr int kOpenAccessDenied = 5;
inline constexpr int kOpenBadProgram = 11;
inline constexpr int kOpenAssociationIncomplete = 27;
inline constexpr int kOpenNoAssociation = 31;

// The code for how the desktop's opener ended, by its exit status: 0 opened;
// 2 the file named does not exist (file not found); 3 no program takes
// that kind of link (no association); anything else, a syntax error (1),
// a failed action (4) or an opener killed, means the program it chose did
// not do the job (association incomplete or invalid).
int OpenerExitCode(int exitStatus);

// The text for a code, as the error message shows it.
QString OpenErrorText(int code);
// "Unable to open hyperlink:", two line breaks, then the text for the code.
QString OpenErrorMessage(int code);
