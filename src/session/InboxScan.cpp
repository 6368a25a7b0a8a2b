#include "InboxScan.h"

#include "PageIds.h"

#include <QUrl>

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

// Whether a link leads to a page of the service the location is on.
bool OnService(const QUrl& link, const QUrl& location)
{
    const QString scheme = link.scheme();
    return link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && link.userInfo().isEmpty() && !link.host().isEmpty() && link.host() == location.host()
        && link.port(scheme == QLatin1String("https") ? 443 : 80)
        == location.port(location.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

QString MakeMailLink(const QString& href, const QString& locationUrl)
{
    if (href.isNull())
        return {};
    const QUrl location(locationUrl);
    // A path from the service's root, the shape the service gives its
    // links, is put behind the location's scheme and host as it stands.
    if (href.isEmpty() || (href.startsWith(QLatin1Char('/')) && !href.startsWith(QLatin1String("//")))) {
        const QString link = LinkBase(locationUrl) + href;
        return OnService(QUrl(link), location) ? link : QString();
    }
    const QUrl link = location.resolved(QUrl(href));
    return OnService(link, location) ? link.toString() : QString();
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
            if (const std::optional<QString> href = cell->get_linkHref())
                strings.append(MakeMailLink(*href, locationUrl));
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
