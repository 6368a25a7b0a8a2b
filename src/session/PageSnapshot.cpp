/*
 * Builds the two page scripts and reads their answers. PageSnapshotScript calls a resource script
 * with the page ids, the new-row class and the blank cell texts. ParsePageSnapshot turns that
 * script's JSON answer into a token and a MemoryDocument holding elements by id, table rows and
 * cells, a link count and own-page addresses. ReplayScript passes a token and a list of writes,
 * each as a JSON object, to a second resource script, and ParseReplayResults reads one flag per
 * write from its answer.
 */
#include "PageSnapshot.h"

#include "PageIds.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Loads a script from the application's resources under :/scripts/. A script that cannot be opened
// ends the program through qFatal. The text is trimmed so that CallScript's parentheses follow its
// last character directly.
QString ScriptResource(const QString& name)
{
    QFile file(QStringLiteral(":/scripts/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("page script %s missing from the resources", qPrintable(name));
    return QString::fromUtf8(file.readAll()).trimmed();
}

// A script of the resources called with `args`. The arguments go in as one
// JSON literal: no text ever becomes code.
QString CallScript(const QString& script, const QJsonObject& args)
{
    // Compact JSON keeps the argument on one line: a script text f with args {"a":1} becomes
    // f({"a":1}).
    return script + QLatin1Char('(') + QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact))
        + QLatin1Char(')');
}

void AddKinds(MemoryElement& element, const QJsonArray& kinds)
{
    // Only these four names are known, and any other string in the array is ignored. Each name
    // found sets the bit 1u << kind, so ["element", "table"] sets the Element and Table bits and
    // leaves the others clear.
    static const std::pair<QLatin1String, HtmlElement::Interface> names[] = {
        {QLatin1String("element"), HtmlElement::Element},
        {QLatin1String("input"), HtmlElement::InputElement},
        {QLatin1String("form"), HtmlElement::FormElement},
        {QLatin1String("table"), HtmlElement::Table},
    };
    for (const auto& [name, kind] : names) {
        if (kinds.contains(name))
            element.kinds |= 1u << kind;
    }
}

void AddRows(MemoryDocument& document, MemoryElement* table, const QJsonArray& rows)
{
    for (const QJsonValue& rowValue : rows) {
        const QJsonObject row = rowValue.toObject();
        const QJsonValue className = row.value(QLatin1String("className"));
        // A class that is not a string becomes a null string, which the row element holds as
        // having no class attribute.
        MemoryElement* added = document.addRow(table, className.isString() ? className.toString() : QString());
        const QJsonValue cells = row.value(QLatin1String("cells"));
        if (!cells.isArray()) {
            added->cellsFail = true;  // not read: the scan never asks
            continue;
        }
        // A cell the scan does not read comes as null, one whose link it
        // does not read as its text alone; the link is null where the cell
        // holds none. The markup is never read.
        for (const QJsonValue& cellValue : cells.toArray()) {
            // A null cell converts to an empty array, so both of its reads fail. ["Re: x"] gives
            // text with a failing link read, and ["Re: x", null] gives text and no link.
            const QJsonArray cell = cellValue.toArray();
            const QJsonValue href = cell.at(1);
            MemoryElement* addedCell = added->addCell(cell.at(0).toString(),
                                                      href.isString() ? href.toString() : QString());
            addedCell->innerTextFails = cell.size() < 1;
            addedCell->linkHrefFails = cell.size() < 2;
        }
    }
}

QJsonObject WriteAsJson(const DocumentWrite& write)
{
    QJsonObject object;
    // The target is named by the first address field set: a non-empty selector, then a link index
    // of zero or more, then the id.
    if (!write.target.selector.isEmpty())
        object.insert(QLatin1String("selector"), write.target.selector);
    else if (write.target.linkIndex >= 0)
        object.insert(QLatin1String("link"), write.target.linkIndex);
    else
        object.insert(QLatin1String("id"), write.target.id);
    switch (write.kind) {
    case DocumentWrite::PutValue:
        object.insert(QLatin1String("op"), QLatin1String("value"));
        object.insert(QLatin1String("value"), write.value);
        break;
    case DocumentWrite::Submit:
        object.insert(QLatin1String("op"), QLatin1String("submit"));
        break;
    case DocumentWrite::Click:
        object.insert(QLatin1String("op"), QLatin1String("click"));
        break;
    }
    return object;
}

}  // namespace

QString PageSnapshotScript()
{
    // The same call for every page: made once.
    static const QString call = [] {
        QJsonArray ids;
        for (const QString& id : kPageIds)
            ids.append(id);
        QJsonArray blankCellTexts;
        for (const QString& text : kBlankCellTexts)
            blankCellTexts.append(text);
        return CallScript(ScriptResource(QStringLiteral("page-snapshot.js")),
                          {{QLatin1String("ids"), ids},
                           {QLatin1String("newRowClass"), kNewMailClass},
                           {QLatin1String("blankCellTexts"), blankCellTexts}});
    }();
    return call;
}

std::optional<PageSnapshot> ParsePageSnapshot(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json.toUtf8(), &error);
    // A parse error, a root that is not an object or a token that is not a string rejects the
    // whole answer.
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return std::nullopt;
    const QJsonObject root = parsed.object();
    const QJsonValue token = root.value(QLatin1String("token"));
    if (!token.isString())
        return std::nullopt;

    PageSnapshot snapshot{token.toString(), std::make_unique<MemoryDocument>()};
    MemoryDocument& document = *snapshot.document;
    // A missing elements object gives an empty one, leaving the document without elements. Each
    // key becomes an element reachable by getElementById, and only elements with the Table bit
    // have rows read.
    const QJsonObject elements = root.value(QLatin1String("elements")).toObject();
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        MemoryElement* element = document.addWithId(it.key(), {});
        AddKinds(*element, entry.value(QLatin1String("kinds")).toArray());
        if (element->offers(HtmlElement::Table))
            AddRows(document, element, entry.value(QLatin1String("rows")).toArray());
    }
    // Links come as a count only: each becomes an empty element found by its index. A missing or
    // non-numeric count gives none.
    const int linkCount = root.value(QLatin1String("links")).toInt();
    for (int i = 0; i < linkCount; ++i)
        document.addLink();
    document.ownPages = StringsOf(root.value(QLatin1String("ownPages")));
    return snapshot;
}

QStringList StringsOf(const QJsonValue& array)
{
    QStringList strings;
    // A value that is not an array converts to an empty one, giving an empty list.
    for (const QJsonValue& value : array.toArray()) {
        if (value.isString())
            strings << value.toString();
    }
    return strings;
}

QString ReplayScript(const QString& token, const std::vector<DocumentWrite>& writes)
{
    QJsonArray array;
    for (const DocumentWrite& write : writes)
        array.append(WriteAsJson(write));
    // Loaded once, on the first replay; only the argument differs between calls.
    static const QString script = ScriptResource(QStringLiteral("replay-writes.js"));
    return CallScript(script, {{QLatin1String("token"), token}, {QLatin1String("writes"), array}});
}

std::vector<bool> ParseReplayResults(const QVariant& answer, std::size_t writeCount)
{
    // Only an entry that is a boolean true counts as done. For writeCount 4 and the answer [true,
    // "yes", false], the flags are true, false, false, false; entries past writeCount are ignored.
    std::vector<bool> done(writeCount, false);
    const QVariantList list = answer.toList();
    for (std::size_t i = 0; i < writeCount && i < std::size_t(list.size()); ++i)
        done[i] = list[qsizetype(i)].typeId() == QMetaType::Bool && list[qsizetype(i)].toBool();
    return done;
}
