/*
 * Defines the five logging categories; QtInfoMsg turns debug lines off by default, while info and
 * above show.
 */
#include "Log.h"

Q_LOGGING_CATEGORY(lcWatch, "larkspur-mail-checker.watch", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "larkspur-mail-checker.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBrowser, "larkspur-mail-checker.browser", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "larkspur-mail-checker.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "larkspur-mail-checker.desktop", QtInfoMsg)
