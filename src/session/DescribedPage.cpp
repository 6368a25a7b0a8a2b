#include "DescribedPage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

MemoryElement* DescribedPage::bySelector(const QString& selector, std::initializer_list<HtmlElement::Interface> kinds)
{
    MemoryElement* element = create(kinds);
    element->address.selector = selector;
    return element;
}

QString DescribedPageScript(const ServiceDescription& description)
{
    static const QString script = [] {
        QFile file(QStringLiteral(":/scripts/described-snapshot.js"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("page script described-snapshot.js missing from the resources");
        return QString::fromUtf8(file.readAll()).trimmed();
    }();
    QJsonObject selectors;
    for (const auto& [name, selector] : description.selectors())
        selectors.insert(name, selector);
    // The arguments go in as one JSON literal: no text of the description
    // ever becomes code.
    const QJsonObject args{{QLatin1String("selectors"), selectors},
                           {QLatin1String("unreadClass"), description.unreadClass},
                           {QLatin1String("senderAddress"), description.senderAddress}};
    return script + QLatin1Char('(') + QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact))
        + QLatin1Char(')');
}

std::optional<PageSnapshot> ParseDescribedPage(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return std::nullopt;
    const QJsonObject root = parsed.object();
    const QJsonValue token = root.value(QLatin1String("token"));
    if (!token.isString())
        return std::nullopt;

    auto page = std::make_unique<DescribedPage>();
    static const std::pair<QLatin1String, DescribedPage::Kind> kinds[] = {
        {QLatin1String("login"), DescribedPage::Kind::Login},
        {QLatin1String("inbox"), DescribedPage::Kind::Inbox},
        {QLatin1String("mail"), DescribedPage::Kind::Mail},
        {QLatin1String("error"), DescribedPage::Kind::Error},
    };
    const QString kind = root.value(QLatin1String("page")).toString();
    for (const auto& [name, value] : kinds) {
        if (kind == name)
            page->kind = value;
    }
    page->busy = root.value(QLatin1String("busy")).toBool();
    page->loginForm = root.value(QLatin1String("loginForm")).toBool();
    page->loginAnswer = root.value(QLatin1String("loginAnswer")).toBool();
    page->notice = root.value(QLatin1String("notice")).toString();
    page->ready = root.value(QLatin1String("ready")).toBool();
    page->badSelector = root.value(QLatin1String("badSelector")).toString();
    page->ownPages = StringsOf(root.value(QLatin1String("ownPages")));
    for (const QJsonValue& value : root.value(QLatin1String("rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QJsonValue href = row.value(QLatin1String("href"));
        page->unreadRows.push_back(
            {row.value(QLatin1String("sender")).toString(), row.value(QLatin1String("address")).toString(),
             row.value(QLatin1String("subject")).toString(), href.isString() ? href.toString() : QString()});
    }
    return PageSnapshot{token.toString(), std::move(page)};
}
