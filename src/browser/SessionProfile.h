#pragma once

#include <QString>

#include <memory>

class QWebEngineProfile;

// The profile that the session's browser, the popup and the viewer share.
// An empty storage name makes one off the record (tests, benchmarks).
//
// Its policies are set here, before any page of it exists, and never again.
// A later change of the cache type or the cookie policy makes the engine set
// up the profile's network context afresh; a change to "no cache" also
// clears the disk cache and sets the context up once more when that is done,
// seconds later. A navigation that starts meanwhile is dropped without an
// error or a finished load. So the cache stays in memory (nothing of the
// inbox on disk), and every request the profile makes bypasses it: each
// check sees the service as it is now, and an inbox cut short never comes
// back from a cache.
std::unique_ptr<QWebEngineProfile> MakeSessionProfile(const QString& storageName);
