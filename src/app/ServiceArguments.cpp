/*
 * Takes the service options out of the command line and keeps the choice they make.
 * TakeServiceArguments removes each option it knows, with its value, so later parsing sees only
 * the rest. KeepServiceChoice merges the result with the options already kept, checks it with
 * ChooseService against the user's catalog, and writes it only when that check passes.
 */
#include "ServiceArguments.h"

#include "app/ServiceChoice.h"
#include "session/ServiceCatalog.h"
#include "session/ServiceEntry.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(ServiceArguments)
};

// The value of `option` at `i` (inline after "=" or the next argument),
// both taken out; nullopt where `i` is another argument.
std::optional<QString> TakeValue(QStringList& arguments, qsizetype i, const QString& option, QString& problem)
{
    // A copy, because the element is removed before its text is used.
    const QString argument = arguments[i];
    const QString inlineStart = QStringLiteral("--") + option + QLatin1Char('=');
    if (argument.startsWith(inlineStart)) {
        arguments.removeAt(i);
        return argument.mid(inlineStart.size());
    }
    if (argument != QStringLiteral("--") + option)
        return std::nullopt;
    arguments.removeAt(i);
    // The option was the last argument: problem is set and an empty value is still returned, so
    // the caller counts the option as taken.
    if (i >= arguments.size()) {
        problem = Text::tr("--%1 needs a value").arg(option);
        return QString();
    }
    return arguments.takeAt(i);
}

}  // namespace

std::optional<ServiceOptions> TakeServiceArguments(QStringList& arguments, QString& problem)
{
    std::optional<ServiceOptions> asked;
    // Starts at 1, so the program's name is never taken. i advances only past arguments left in
    // place, because a removal shifts the next one into i. For example, [prog, --service, x, -v]
    // loses items 1 and 2, then -v is checked at 1.
    for (qsizetype i = 1; i < arguments.size();) {
        if (std::optional<QString> name = TakeValue(arguments, i, QStringLiteral("service"), problem)) {
            // value_or keeps fields set by an earlier option; a repeated option overwrites its
            // field, so the last one wins.
            asked = asked.value_or(ServiceOptions{});
            asked->name = *name;
        } else if (std::optional<QString> url = TakeValue(arguments, i, QStringLiteral("service-url"), problem)) {
            asked = asked.value_or(ServiceOptions{});
            asked->url = *url;
        } else {
            ++i;
        }
    }
    return asked;
}

bool KeepServiceChoice(const ServiceOptions& asked, const QString& optionsFile)
{
    QTextStream err(stderr);
    ServiceOptions kept = ReadServiceOptions(optionsFile);
    // --service-url alone changes the address of the service chosen before.
    if (!asked.name.isEmpty())
        kept = asked;
    else
        kept.url = asked.url;
    const ServiceChoice choice = ChooseService(kept, ServiceCatalog(ServiceCatalog::DefaultUserFolder()),
                                               QString::fromUtf8(kServiceEntryUrl));
    if (!choice.problem.isEmpty()) {
        err << choice.problem << Qt::endl;
        return false;
    }
    if (!WriteServiceOptions(optionsFile, kept)) {
        err << Text::tr("The choice of service could not be written to %1").arg(optionsFile) << Qt::endl;
        return false;
    }
    return true;
}
