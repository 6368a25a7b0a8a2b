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

// A new row gives its mail from the texts of its cells, the first cell
// left out and blank cells (one of these texts) not counted; the mail's
// link is in the markup of the cell that gives the second text.
inline const QString kBlankCellTexts[] = {QStringLiteral(" "), QStringLiteral("\u00a0")};

inline const QString kPageIds[] = {kLoginId, kPasswordId, kLoginFormId, kCheckMailButtonId, kInboxTableId};
