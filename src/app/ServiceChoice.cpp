/*
 * Turns the options' service name and address into the service the watch runs on, or falls back to
 * the built-in one with the reason stated, and builds that choice's session maker and hint.
 */
#include "ServiceChoice.h"

#include "session/DescribedSession.h"
#include "session/ServiceCatalog.h"
#include "session/SessionMachine.h"

#include <QCoreApplication>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(ServiceChoice)
};

}  // namespace

Watch::SessionMaker ServiceChoice::sessionMaker() const
{
    if (!description) {
        // The lambdas capture the URL and description by value, so the maker outlives this choice.
        return [entry = entryUrl](SessionHost& host) { return std::make_unique<SessionMachine>(host, entry); };
    }
    return [described = *description, entry = entryUrl](SessionHost& host) {
        return std::make_unique<DescribedSession>(host, described, entry);
    };
}

QString ServiceChoice::hint(const QString& builtInHint, const QString& language) const
{
    return description ? description->hint(language) : builtInHint;
}

std::optional<QString> ServiceChoice::describedHint(const QString& language) const
{
    return description ? std::optional<QString>(description->hint(language)) : std::nullopt;
}

ServiceChoice ChooseService(const ServiceOptions& options, const ServiceCatalog& catalog,
                            const QString& builtInEntryUrl)
{
    ServiceChoice builtIn{std::nullopt, builtInEntryUrl, {}};
    // An empty name and the built-in name both select the built-in service, with no problem set.
    if (options.name.isEmpty() || options.name == QLatin1String(kBuiltInServiceName))
        return builtIn;
    DescriptionReading reading = catalog.find(options.name);
    // A lookup that yields a message instead of a description leaves the built-in choice carrying
    // that message.
    if (const QString* problem = std::get_if<QString>(&reading)) {
        builtIn.problem = *problem;
        return builtIn;
    }
    ServiceDescription description = std::get<ServiceDescription>(std::move(reading));
    // An address in the options overrides the description's own; with no --service-url,
    // description.address is used.
    const QString address = options.url.isEmpty() ? description.address : options.url;
    if (address.isEmpty()) {
        builtIn.problem = Text::tr("The service \"%1\" needs the webmail's address").arg(options.name);
        return builtIn;
    }
    if (!IsWebmailAddress(address)) {
        builtIn.problem = Text::tr("The webmail's address is not an http or https address: %1").arg(address);
        return builtIn;
    }
    return {std::move(description), address, {}};
}
