#pragma once

#include "MemoryDocument.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

// The live page is read once per finished document by one script, the
// session decides on that snapshot, and its writes are then replayed on the
// page by a second script. Both run in a world of their own, so the page's
// scripts can neither see nor change theirs.

// Reads all the session may ask of the top-level document and answers it as
// a JSON text. It also marks the document with a fresh token, by which the
// replay knows that the page is still the one that was read.
QString PageSnapshotScript();

struct PageSnapshot {
    QString token;
    std::unique_ptr<MemoryDocument> document;
};

// nullopt when the text is not a snapshot.
std::optional<PageSnapshot> ParsePageSnapshot(const QString& json);

class QJsonValue;
// The strings of an array of a reading's answer; anything else in it is left out.
QStringList StringsOf(const QJsonValue& array);

// Carries out the writes on the page, in order, if it is still the document
// marked with token; answers one boolean per write: whether it was done.
QString ReplayScript(const QString& token, const std::vector<DocumentWrite>& writes);

// The replay's answer as one flag per write; a missing or malformed answer
// counts as failed writes.
std::vector<bool> ParseReplayResults(const QVariant& answer, std::size_t writeCount);
