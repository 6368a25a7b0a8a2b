#pragma once

#include <QString>

// Result codes of opening a link, as the link label reports them: above 32
// is success; the rest name what went wrong.
inline constexpr int kOpenSucceeded = 33;
inline constexpr int kOpenOutOfResources = 0;
inline constexpr int kOpenFileNotFound = 2;
inline constexpr int kOpenAccessDenied = 5;
inline constexpr int kOpenBadProgram = 11;
inline constexpr int kOpenNoAssociation = 31;

// The text for a code, as the error message shows it.
QString OpenErrorText(int code);
// "Unable to open hyperlink:", two line breaks, then the text for the code.
QString OpenErrorMessage(int code);
