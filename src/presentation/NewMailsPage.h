#pragma once

#include "session/NewMailList.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <optional>

// The page the popup shows: a table with one row per new mail, sender and
// subject each a link to the message that opens in a new window (plain text
// for a mail without a link). Each text is isolated in its direction and
// cut with an ellipsis when long, its whole text then in the cell's title.

inline constexpr char kNewMailsPageFileName[] = "LarkspurMailChecker_newmails.html";
// The same list as the viewer shows it (from "Show new mails"): the page
// names its language and has a title (the count), and "From:" and
// "Subject:" are column headers. The popup's page keeps its own bytes.
inline constexpr char kNewMailsListFileName[] = "LarkspurMailChecker_newmails_list.html";

enum class NewMailsPageForm { Popup, Viewer };

// The colours the viewer's list is drawn in: the viewer's own (its
// palette), so that a dark or high-contrast desktop reads the list in its
// colours and not black on white. The defaults are a browser's. The
// popup's page keeps its bytes and takes none.
struct NewMailsListColors {
    QColor background = Qt::white;
    QColor text = Qt::black;
    QColor link = QColor(0x00, 0x00, 0xee);
    QColor visitedLink = QColor(0x55, 0x1a, 0x8b);
};

// & < > and the apostrophe as character references, all else unchanged.
QString EscapeForNewMailsPage(const QString& text);

// The page with LF line ends, as built in memory.
QString NewMailsPageText(const NewMailList& mails, NewMailsPageForm form = NewMailsPageForm::Popup,
                         const NewMailsListColors& colors = {});

// The page as stored: every LF as CR LF, text in UTF-8.
QByteArray NewMailsPageFileBytes(const NewMailList& mails, NewMailsPageForm form = NewMailsPageForm::Popup,
                                 const NewMailsListColors& colors = {});

// Writes the page as kNewMailsPageFileName (the viewer's form as
// kNewMailsListFileName) in `folder`, never through a link planted at that
// name. The path written, or nullopt when it could not be written whole.
std::optional<QString> WriteNewMailsPage(const QString& folder, const NewMailList& mails,
                                         NewMailsPageForm form = NewMailsPageForm::Popup,
                                         const NewMailsListColors& colors = {});
