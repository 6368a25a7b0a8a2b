#pragma once

#include <QLoggingCategory>

// The program's log lines, one category per subsystem; each line names its
// category ("larkspur-mail-checker.watch: ..."). QT_LOGGING_RULES can
// silence or widen any of them.
Q_DECLARE_LOGGING_CATEGORY(lcWatch)
Q_DECLARE_LOGGING_CATEGORY(lcSession)
Q_DECLARE_LOGGING_CATEGORY(lcBrowser)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
