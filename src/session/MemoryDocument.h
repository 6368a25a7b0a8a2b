#pragma once

#include "HtmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class MemoryDocument;

// Where a written element is found again on the live page: by its id, by
// its position among the document's links, or by a selector (its first match).
struct ElementAddress {
    QString id;  // set for an element looked up by id
    int linkIndex = -1;  // set for an element taken from the links
    QString selector{};  // set for an element found by a selector
    bool operator==(const ElementAddress&) const = default;
};

// One write the session made on the document, in the order it was made.
struct DocumentWrite {
    enum Kind { PutValue, Submit, Click };
    Kind kind;
    ElementAddress target;
    QString value;  // PutValue only
    bool operator==(const DocumentWrite&) const = default;
};

class MemoryCollection : public HtmlElementCollection {
public:
    std::optional<int> get_length() const override;
    HtmlElement* item(int index) const override;

    QList<HtmlElement*> items;  // a nullptr item reads as an error
    bool lengthFails = false;
};

// An element held in memory. Every read can be made to fail, so that the
// session's handling of each failure can be shown.
class MemoryElement : public HtmlElement {
public:
    explicit MemoryElement(MemoryDocument& owner, std::initializer_list<Interface> kinds);

    bool offers(Interface kind) const override;
    void put_value(const QString& text) override;
    void submit() override;
    bool click() override;
    std::optional<QString> get_className() const override;
    std::optional<QString> get_innerText() const override;
    std::optional<QString> get_linkHref() const override;
    HtmlElementCollection* get_rows() override;
    HtmlElementCollection* get_cells() override;

    // Appends a cell (an element) with this text, markup and link (a null
    // string for none) to a row.
    MemoryElement* addCell(const QString& text, const QString& href = {});

    unsigned kinds = 0;
    ElementAddress address;
    QString value;
    QString className;  // a null string stands for no class attribute
    QString innerText;
    QString linkHref;  // a null string stands for no link element
    MemoryCollection rows;
    MemoryCollection cells;
    bool clickFails = false;
    bool classNameFails = false;
    bool innerTextFails = false;
    bool linkHrefFails = false;
    bool rowsFail = false;
    bool cellsFail = false;

private:
    MemoryDocument& m_owner;
};

// A document held in memory: the page snapshot of the live browser is one,
// and unit tests build others by hand. Writes change the elements and are
// recorded, so that they can be replayed on the live page.
class MemoryDocument : public HtmlDocument {
public:
    HtmlElement* getElementById(const QString& id) override;
    HtmlElementCollection* get_links() override;

    // Creates an element that belongs to this document (not yet placed).
    MemoryElement* create(std::initializer_list<HtmlElement::Interface> kinds);
    // Creates an element reachable by getElementById(id).
    MemoryElement* addWithId(const QString& id, std::initializer_list<HtmlElement::Interface> kinds);
    // Appends a link (an element) to the document's links.
    MemoryElement* addLink();
    // Appends a row to a table element.
    MemoryElement* addRow(MemoryElement* table, const QString& className);

    const std::vector<DocumentWrite>& writes() const { return m_writes; }
    void record(DocumentWrite write) { m_writes.push_back(std::move(write)); }

    bool linksFail = false;
    // The addresses of the session's own pages the page links to (sign-out,
    // settings and the like): no mail is ever one of them.
    QStringList ownPages;

private:
    std::vector<std::unique_ptr<MemoryElement>> m_elements;
    std::map<QString, MemoryElement*> m_byId;
    MemoryCollection m_links;
    std::vector<DocumentWrite> m_writes;
};
