#include "MemoryDocument.h"

std::optional<int> MemoryCollection::get_length() const
{
    if (lengthFails)
        return std::nullopt;
    return int(items.size());
}

HtmlElement* MemoryCollection::item(int index) const
{
    if (index < 0 || index >= items.size())
        return nullptr;
    return items[index];
}

MemoryElement::MemoryElement(MemoryDocument& owner, std::initializer_list<Interface> offered)
    : m_owner(owner)
{
    for (Interface kind : offered)
        kinds |= 1u << kind;
}

bool MemoryElement::offers(Interface kind) const
{
    return kinds & (1u << kind);
}

void MemoryElement::put_value(const QString& text)
{
    value = text;
    m_owner.record({DocumentWrite::PutValue, address, text});
}

void MemoryElement::submit()
{
    m_owner.record({DocumentWrite::Submit, address, {}});
}

bool MemoryElement::click()
{
    if (clickFails)
        return false;
    m_owner.record({DocumentWrite::Click, address, {}});
    return true;
}

std::optional<QString> MemoryElement::get_className() const
{
    if (classNameFails)
        return std::nullopt;
    return className;
}

std::optional<QString> MemoryElement::get_innerText() const
{
    if (innerTextFails)
        return std::nullopt;
    return innerText;
}

std::optional<QString> MemoryElement::get_linkHref() const
{
    if (linkHrefFails)
        return std::nullopt;
    return linkHref;
}

HtmlElementCollection* MemoryElement::get_rows()
{
    return rowsFail ? nullptr : &rows;
}

HtmlElementCollection* MemoryElement::get_cells()
{
    return cellsFail ? nullptr : &cells;
}

MemoryElement* MemoryElement::addCell(const QString& text, const QString& href)
{
    MemoryElement* cell = m_owner.create({Element});
    cell->innerText = text;
    cell->linkHref = href;
    cells.items.append(cell);
    return cell;
}

HtmlElement* MemoryDocument::getElementById(const QString& id)
{
    auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

HtmlElementCollection* MemoryDocument::get_links()
{
    return linksFail ? nullptr : &m_links;
}

MemoryElement* MemoryDocument::create(std::initializer_list<HtmlElement::Interface> kinds)
{
    m_elements.push_back(std::make_unique<MemoryElement>(*this, kinds));
    return m_elements.back().get();
}

MemoryElement* MemoryDocument::addWithId(const QString& id, std::initializer_list<HtmlElement::Interface> kinds)
{
    MemoryElement* element = create(kinds);
    element->address.id = id;
    m_byId.emplace(id, element);  // the first element with an id wins, as in a page
    return element;
}

MemoryElement* MemoryDocument::addLink()
{
    MemoryElement* link = create({HtmlElement::Element});
    link->address.linkIndex = int(m_links.items.size());
    m_links.items.append(link);
    return link;
}

MemoryElement* MemoryDocument::addRow(MemoryElement* table, const QString& className)
{
    MemoryElement* row = create({HtmlElement::Element, HtmlElement::TableRow});
    row->className = className;
    table->rows.items.append(row);
    return row;
}
