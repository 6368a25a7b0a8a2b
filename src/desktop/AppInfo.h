#pragma once

// Names by which the program and its windows are known.
inline constexpr char kAppName[] = "Larkspur Mail Checker";  // tray item title, window class, notifications
inline constexpr char kAppTitle[] = "LarkspurMailChecker";  // caption of its message boxes
inline constexpr char kMainWindowCaption[] = "Larkspur Mail Checker";  // no other window carries it
inline constexpr char kMutexName[] = "BLALALARKSPURMAILCHECKER_KRD";  // one running copy per user
inline constexpr char kProfileName[] = "larkspur-mail-checker";  // the browsers' shared storage
inline constexpr char kDesktopName[] = "larkspur-mail-checker";  // its desktop entry and icon
