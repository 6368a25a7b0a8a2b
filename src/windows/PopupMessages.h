#pragma once

#include <QEvent>

// What the popup tells its owner, sent synchronously to the main window.
inline constexpr QEvent::Type WM_POPUP_CLOSED = QEvent::Type(0x8065);
inline constexpr QEvent::Type WM_POPUP_MAIL_OPENED = QEvent::Type(0x8066);
