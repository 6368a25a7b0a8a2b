#pragma once

#include "MemoryDocument.h"
#include "PageSnapshot.h"
#include "ServiceDescription.h"

#include <QString>
#include <optional>
#include <vector>

// A page of a described service as its reading found it. Its writes (the
// login typed and sent, a click) name their elements by the description's
// selectors, and are replayed on the live page as the built-in service's are.
class DescribedPage : public MemoryDocument {
public:
    enum class Kind { Unknown, Login, Inbox, Mail, Error };

    struct Row {
        QString sender;
        QString address;
        QString subject;
        QString href;  // as the page wrote it; a null string for none
    };

    Kind kind = Kind::Unknown;
    // The page's script is still at work: nothing is read or done on it.
    bool busy = false;
    // Login page: the form is there; the page answers a login sent; the
    // text of its notice.
    bool loginForm = false;
    bool loginAnswer = false;
    QString notice;
    // Inbox: the list is filled (rows or the empty-list note), and its
    // unread rows in list order.
    bool ready = false;
    std::vector<Row> unreadRows;
    // A selector the engine refused, by its name in the description.
    QString badSelector;

    // An element found on the live page by `selector`, to write to.
    MemoryElement* bySelector(const QString& selector, std::initializer_list<HtmlElement::Interface> kinds);
};

// The reading script for a service's pages, its selectors as arguments.
QString DescribedPageScript(const ServiceDescription& description);

// The reading's answer as a page; nullopt when the text is not one.
std::optional<PageSnapshot> ParseDescribedPage(const QString& json);
