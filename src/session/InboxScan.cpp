#include "InboxScan.h"

#include "PageIds.h"

#include <algorithm>
#include <iterator>

namespace {

// A blank spacer cell does not count. The engine reports `<td> </td>` as
// "" and `<td>&nbsp;</td>` as one no-break space, where the platform
// browser the rule was made for reported one space; all are the blank cell
// but the empty text, which counts.
bool IsBlankCellText(const QString& text)
{
    return std::find(std::begin(kBlankCellTexts), std::end(kBlankCellTexts), text) != std::end(kBlankCellTexts);
}

// Scheme and host of a location, without a final "/"; empty when no "/"
// follows the host. The host starts after "://", so both http and https
// locations give their whole scheme and host.
QString LinkBase(const QString& locationUrl)
{
    const qsizetype schemeEnd = locationUrl.indexOf(QLatin1String("://"));
    const qsizetype hostStart = schemeEnd >= 0 ? schemeEnd + 3 : 7;
    if (locationUrl.size() < hostStart)
        return {};
    const qsizetype slash = locationUrl.indexOf(QLatin1Char('/'), hostStart);
    return slash < 0 ? QString() : locationUrl.left(slash);
}

std::optional<char32_t> NamedReference(QStringView name)
{
    if (name == u"amp") return U'&';
    if (name == u"quot") return U'"';
    if (name == u"lt") return U'<';
    if (name == u"gt") return U'>';
    if (name == u"apos") return U'\'';
    if (name == u"nbsp") return U'\u00a0';
    return std::nullopt;
}

std::optional<char32_t> NumericReference(QStringView digits)
{
    bool ok = false;
    const bool hex = digits.startsWith(u'x') || digits.startsWith(u'X');
    const uint code = hex ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return char32_t(code);
}

} // namespace

QString DecodeCharacterReferences(const QString& markup)
{
    QString decoded;
    decoded.reserve(markup.size());
    qsizetype pos = 0;
    while (pos < markup.size()) {
        const qsizetype amp = markup.indexOf(QLatin1Char('&'), pos);
        if (amp < 0) {
            decoded += QStringView(markup).mid(pos);
            break;
        }
        decoded += QStringView(markup).mid(pos, amp - pos);
        const qsizetype semicolon = markup.indexOf(QLatin1Char(';'), amp + 1);
        std::optional<char32_t> character;
        if (semicolon > amp + 1 && semicolon - amp <= 10) {
            const QStringView name = QStringView(markup).mid(amp + 1, semicolon - amp - 1);
            character = name.startsWith(u'#') ? NumericReference(name.mid(1)) : NamedReference(name);
        }
        if (character) {
            decoded += QString::fromUcs4(&*character, 1);
            pos = semicolon + 1;
        } else {
            decoded += QLatin1Char('&');
            pos = amp + 1;
        }
    }
    return decoded;
}

QString MakeMailLink(const QString& cellHtml, const QString& locationUrl)
{
    const qsizetype first = cellHtml.indexOf(QLatin1Char('"'));
    const qsizetype start = first + 1;
    const qsizetype second = cellHtml.indexOf(QLatin1Char('"'), start);
    const qsizetype length = second - start;
    const QString href = length > 0 ? cellHtml.mid(start, length) : QString();
    return LinkBase(locationUrl) + DecodeCharacterReferences(href);
}

QStringList ReadMailRow(HtmlElementCollection& cells, int cellCount, const QString& locationUrl)
{
    QStringList strings;
    for (int j = 1; j < cellCount && strings.size() < 3; ++j) {
        HtmlElement* cell = cells.item(j);
        if (!cell || !cell->offers(HtmlElement::Element))
            continue;
        if (const std::optional<QString> text = cell->get_innerText(); text && !IsBlankCellText(*text))
            strings.append(*text);
        if (strings.size() == 2) {
            if (const std::optional<QString> html = cell->get_innerHTML())
                strings.append(MakeMailLink(*html, locationUrl));
        }
    }
    return strings.size() == 3 ? strings : QStringList();
}

std::optional<NewMailList> ScanInboxTable(HtmlDocument& document, const QString& locationUrl)
{
    HtmlElement* table = document.getElementById(kInboxTableId);
    if (!table || !table->offers(HtmlElement::Table))
        return std::nullopt;
    HtmlElementCollection* rows = table->get_rows();
    if (!rows)
        return std::nullopt;
    const std::optional<int> rowCount = rows->get_length();
    if (!rowCount)
        return std::nullopt;

    NewMailList mails;
    for (int i = 0; i < *rowCount; ++i) {
        HtmlElement* row = rows->item(i);
        if (!row || !row->offers(HtmlElement::Element))
            continue;
        const std::optional<QString> className = row->get_className();
        if (!className || *className != kNewMailClass)
            continue;
        if (!row->offers(HtmlElement::TableRow))
            continue;
        HtmlElementCollection* cells = row->get_cells();
        if (!cells)
            continue;
        const std::optional<int> cellCount = cells->get_length();
        if (!cellCount)
            continue;
        const QStringList mail = ReadMailRow(*cells, *cellCount, locationUrl);
        if (mail.size() == 3)
            mails.appendMail(mail[0], mail[1], mail[2]);
    }
    return mails;
}
