#include "PageSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Ids the session and the scan look up. Cells are read only for rows whose
// class is exactly "msgnew": the scan looks into no other row.
const char kSnapshotScript[] = R"JS(
(function () {
  'use strict';
  var bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  var token = Array.prototype.map.call(bytes, function (b) {
    return (b + 256).toString(16).slice(1);
  }).join('');
  window.__larkspurToken = token;

  function kinds(el) {
    var k = '';
    if (el instanceof HTMLElement) k += 'e';
    if (el instanceof HTMLInputElement) k += 'i';
    if (el instanceof HTMLFormElement) k += 'f';
    if (el instanceof HTMLTableElement) k += 't';
    return k;
  }
  function rowsOf(table) {
    var rows = [];
    var all = table.rows;
    for (var i = 0; i < all.length; ++i) {
      var row = all[i];
      var cls = row.getAttribute('class');
      var cells = null;
      if (cls === 'msgnew') {
        cells = [];
        for (var j = 0; j < row.cells.length; ++j) {
          var cell = row.cells[j];
          cells.push([cell.innerText, cell.innerHTML]);
        }
      }
      rows.push({ c: cls, cells: cells });
    }
    return rows;
  }

  var ids = {};
  ['login', 'passwd', 'login_form', 'checkmailbutton', 'datatable'].forEach(function (id) {
    var el = document.getElementById(id);
    if (!el) return;
    var entry = { k: kinds(el) };
    if (el instanceof HTMLTableElement) entry.rows = rowsOf(el);
    ids[id] = entry;
  });
  return JSON.stringify({ token: token, ids: ids, links: document.links.length });
})()
)JS";

const char kReplayScript[] = R"JS(
(function (args) {
  'use strict';
  var token = args.token, writes = args.writes;
  if (window.__larkspurToken !== token)
    return writes.map(function () { return false; });
  return writes.map(function (w) {
    try {
      var el = ('id' in w) ? document.getElementById(w.id) : document.links[w.link];
      if (!el) return false;
      if (w.op === 'value') {
        if (!(el instanceof HTMLInputElement)) return false;
        el.value = w.value;
      } else if (w.op === 'submit') {
        if (!(el instanceof HTMLFormElement)) return false;
        HTMLFormElement.prototype.submit.call(el);
      } else {
        HTMLElement.prototype.click.call(el);
      }
      return true;
    } catch (e) {
      return false;
    }
  });
})
)JS";

void AddKinds(MemoryElement& element, const QString& kinds)
{
    static const std::pair<QChar, HtmlElement::Interface> letters[] = {
        {QLatin1Char('e'), HtmlElement::Element},
        {QLatin1Char('i'), HtmlElement::InputElement},
        {QLatin1Char('f'), HtmlElement::FormElement},
        {QLatin1Char('t'), HtmlElement::Table},
    };
    for (const auto& [letter, kind] : letters) {
        if (kinds.contains(letter))
            element.kinds |= 1u << kind;
    }
}

void AddRows(MemoryDocument& document, MemoryElement* table, const QJsonArray& rows)
{
    for (const QJsonValue& rowValue : rows) {
        const QJsonObject row = rowValue.toObject();
        const QJsonValue className = row.value(QLatin1String("c"));
        MemoryElement* added = document.addRow(table, className.isString() ? className.toString() : QString());
        const QJsonValue cells = row.value(QLatin1String("cells"));
        if (!cells.isArray()) {
            added->cellsFail = true;  // not read: the scan never asks
            continue;
        }
        for (const QJsonValue& cellValue : cells.toArray()) {
            const QJsonArray cell = cellValue.toArray();
            added->addCell(cell.at(0).toString(), cell.at(1).toString());
        }
    }
}

QJsonObject WriteAsJson(const DocumentWrite& write)
{
    QJsonObject object;
    if (write.target.linkIndex >= 0)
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

} // namespace

QString PageSnapshotScript()
{
    return QString::fromUtf8(kSnapshotScript);
}

std::optional<PageSnapshot> ParsePageSnapshot(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return std::nullopt;
    const QJsonObject root = parsed.object();
    const QJsonValue token = root.value(QLatin1String("token"));
    if (!token.isString())
        return std::nullopt;

    PageSnapshot snapshot{token.toString(), std::make_unique<MemoryDocument>()};
    MemoryDocument& document = *snapshot.document;
    const QJsonObject ids = root.value(QLatin1String("ids")).toObject();
    for (auto it = ids.begin(); it != ids.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        MemoryElement* element = document.addWithId(it.key(), {});
        AddKinds(*element, entry.value(QLatin1String("k")).toString());
        if (element->offers(HtmlElement::Table))
            AddRows(document, element, entry.value(QLatin1String("rows")).toArray());
    }
    const int linkCount = root.value(QLatin1String("links")).toInt();
    for (int i = 0; i < linkCount; ++i)
        document.addLink();
    return snapshot;
}

QString ReplayScript(const QString& token, const std::vector<DocumentWrite>& writes)
{
    QJsonArray array;
    for (const DocumentWrite& write : writes)
        array.append(WriteAsJson(write));
    const QJsonObject args{{QLatin1String("token"), token}, {QLatin1String("writes"), array}};
    // The arguments go in as one JSON literal: no text ever becomes code.
    return QString::fromUtf8(kReplayScript).trimmed() + QLatin1Char('(')
        + QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)) + QLatin1Char(')');
}

std::vector<bool> ParseReplayResults(const QVariant& answer, std::size_t writeCount)
{
    std::vector<bool> done(writeCount, false);
    const QVariantList list = answer.toList();
    for (std::size_t i = 0; i < writeCount && i < std::size_t(list.size()); ++i)
        done[i] = list[qsizetype(i)].typeId() == QMetaType::Bool && list[qsizetype(i)].toBool();
    return done;
}
