#pragma once

#include <QString>

// Which webmail the checker watches: the built-in service (an empty name or
// "larkspur") or a described one by name, with its address. Kept in the
// options file under [Service], never in config.dat (whose format others read).
struct ServiceOptions {
    QString name;  // "Name"
    QString url;  // "Url": the webmail's address
};

// The name that stands for the built-in service.
inline constexpr char kBuiltInServiceName[] = "larkspur";

ServiceOptions ReadServiceOptions(const QString& file);
// false when the file could not be written.
bool WriteServiceOptions(const QString& file, const ServiceOptions& options);
