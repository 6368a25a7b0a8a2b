#pragma once

#include <QString>
#include <optional>

// The document operations the session logic relies on, shaped after the
// browser's document object model: an object "offers" an interface exactly
// when it is of that kind, reads may fail (nullopt / nullptr), and a null
// string reads as an empty one. Objects belong to their document and live as
// long as it does.

class HtmlElementCollection;

class HtmlElement {
public:
    enum Interface { Element, InputElement, FormElement, Table, TableRow };

    virtual ~HtmlElement() = default;
    virtual bool offers(Interface kind) const = 0;

    // Input element.
    virtual void put_value(const QString& text) = 0;
    // Form element; the result is not looked at by callers, as with the browser.
    virtual void submit() = 0;
    // Element. click() reports whether the element's click action ran.
    virtual bool click() = 0;
    virtual std::optional<QString> get_className() const = 0;
    virtual std::optional<QString> get_innerText() const = 0;
    // The href attribute of the first link element inside this element, as
    // the engine parsed it (references decoded); a null string when there
    // is no link element.
    virtual std::optional<QString> get_linkHref() const = 0;
    // Table and table row; nullptr when the collection cannot be had.
    virtual HtmlElementCollection* get_rows() = 0;
    virtual HtmlElementCollection* get_cells() = 0;
};

class HtmlElementCollection {
public:
    virtual ~HtmlElementCollection() = default;
    virtual std::optional<int> get_length() const = 0;
    // The item at a position counted from 0; nullptr past the end or on error.
    virtual HtmlElement* item(int index) const = 0;
};

class HtmlDocument {
public:
    virtual ~HtmlDocument() = default;
    // nullptr when there is no element with that id.
    virtual HtmlElement* getElementById(const QString& id) = 0;
    // The document's links in document order; nullptr when they cannot be had.
    virtual HtmlElementCollection* get_links() = 0;
};
