#pragma once

#include "settings/ServiceOptions.h"

#include <QStringList>
#include <optional>

// The start options that choose the service: --service NAME and
// --service-url URL (also as --service=NAME). They are taken out of
// `arguments`; nullopt when neither was given. A value missing after its
// option leaves `problem` set.
std::optional<ServiceOptions> TakeServiceArguments(QStringList& arguments, QString& problem);

// Keeps the choice of the command line for this run and the later ones,
// when the service can be had; otherwise writes why to standard error and
// answers false (the options stay as they were).
bool KeepServiceChoice(const ServiceOptions& asked, const QString& optionsFile);
