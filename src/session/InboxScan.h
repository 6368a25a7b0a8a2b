#pragma once

#include "HtmlDocument.h"
#include "NewMailList.h"

#include <QStringList>
#include <optional>

// Reading the inbox table "datatable" for the rows of class "msgnew".

// The absolute link of a mail from the href of the link element in its
// cell (a null string for none). A path from the root goes behind the scheme
// and host of the page's location; any other reference is resolved against
// the location as the browser would. The result is kept only where it leads
// to the service itself (http or https, the location's host and port, no
// user name); otherwise, and where there is no link, the mail has none (an
// empty string).
QString MakeMailLink(const QString& href, const QString& locationUrl);

// Zero strings, or the three of one mail: the first two counted cells and
// the link from the cell that brought the count to two (empty: no link).
QStringList ReadMailRow(HtmlElementCollection& cells, int cellCount, const QString& locationUrl);

// The new mails of the inbox, or nullopt when the page has no readable
// inbox table (the caller's list is then left as it was).
std::optional<NewMailList> ScanInboxTable(HtmlDocument& document, const QString& locationUrl);
