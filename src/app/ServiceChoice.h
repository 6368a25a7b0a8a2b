#pragma once

#include "session/ServiceDescription.h"
#include "settings/ServiceOptions.h"
#include "watch/Watch.h"

#include <QString>
#include <optional>

class ServiceCatalog;

// The service the watch runs on, as the options choose it: the built-in
// one at its compiled-in address, or a described one at the address given.
struct ServiceChoice {
    std::optional<ServiceDescription> description;  // none: the built-in service
    QString entryUrl;
    // Why the options' choice could not be taken (the built-in service
    // stands in); empty when it was.
    QString problem;

    // The session the watch hosts on this service.
    Watch::SessionMaker sessionMaker() const;
    // The hint beside the user ID box; empty: none. builtInHint is the
    // built-in service's own.
    QString hint(const QString& builtInHint, const QString& language) const;
    // A described service's hint (empty: none); nullopt on the built-in one.
    std::optional<QString> describedHint(const QString& language) const;
};

// The choice of `options`; a description that cannot be read or is unsafe,
// or an address that is not http or https, leaves the built-in service with
// the sentence that says why.
ServiceChoice ChooseService(const ServiceOptions& options, const ServiceCatalog& catalog,
                            const QString& builtInEntryUrl);
