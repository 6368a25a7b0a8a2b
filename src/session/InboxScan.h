#pragma once

#include "HtmlDocument.h"
#include "NewMailList.h"

#include <QStringList>
#include <optional>

// Reading the inbox table "datatable" for the rows of class "msgnew".

// The absolute link of a mail: the first double-quoted value in the cell's
// markup, with its character references decoded, behind the scheme and host
// of the page's location.
QString MakeMailLink(const QString& cellHtml, const QString& locationUrl);

// Zero strings, or the three of one mail: the first two counted cells and
// the link from the cell that brought the count to two.
QStringList ReadMailRow(HtmlElementCollection& cells, int cellCount, const QString& locationUrl);

// The new mails of the inbox, or nullopt when the page has no readable
// inbox table (the caller's list is then left as it was).
std::optional<NewMailList> ScanInboxTable(HtmlDocument& document, const QString& locationUrl);

// Decodes the character references of attribute markup as the engine
// serialises it (&amp; &quot; &lt; &gt; &apos; &nbsp; and numeric ones).
QString DecodeCharacterReferences(const QString& markup);
