#pragma once

#include "session/MemoryDocument.h"

#include <QString>

// The service's pages as the session reads them, for tests of the watch
// without a browser.
inline void LoginForm(MemoryDocument& d)
{
    d.addWithId("login", {HtmlElement::Element, HtmlElement::InputElement});
    d.addWithId("passwd", {HtmlElement::Element, HtmlElement::InputElement});
    d.addWithId("login_form", {HtmlElement::Element, HtmlElement::FormElement});
}

inline void CheckMailPage(MemoryDocument& d)
{
    d.addWithId("checkmailbutton", {HtmlElement::Element});
}

// An inbox with `mails` new mails from Ada, linked /msg/0, /msg/1, ...
inline void InboxWith(MemoryDocument& d, int mails)
{
    MemoryElement* table = d.addWithId("datatable", {HtmlElement::Element, HtmlElement::Table});
    for (int i = 0; i < mails; ++i) {
        MemoryElement* row = d.addRow(table, "msgnew");
        row->addCell("");
        row->addCell("Ada");
        const QString link = QStringLiteral("/msg/%1").arg(i);
        row->addCell("Hello", link);
    }
}
