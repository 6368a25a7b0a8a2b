#pragma once

#include <QString>

// What the session and the scan look for on the service's pages, written
// once: the page snapshot reads exactly these.
inline const QString kLoginId = QStringLiteral("login");
inline const QString kPasswordId = QStringLiteral("passwd");
inline const QString kLoginFormId = QStringLiteral("login_form");
inline const QString kCheckMailButtonId = QStringLiteral("checkmailbutton");
inline const QString kInboxTableId = QStringLiteral("datatable");
// The whole class attribute of an inbox row that holds a new mail.
inline const QString kNewMailClass = QStringLiteral("msgnew");

inline const QString kPageIds[] = {kLoginId, kPasswordId, kLoginFormId, kCheckMailButtonId, kInboxTableId};
