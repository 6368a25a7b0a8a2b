#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

// The program's face on the session bus: one name, one object, one
// interface. Its introspection is resources/example.larkspur.MailChecker1.xml.
inline const QString kBusName = QStringLiteral("example.larkspur.MailChecker");
inline const QString kBusPath = QStringLiteral("/example/larkspur/MailChecker");
inline const QString kBusInterface = QStringLiteral("example.larkspur.MailChecker1");
// CheckNow's refusals: the cycle is stopped, or a check is under way (or
// "Login Failed" is being told).
inline const QString kBusErrorNotRunning = QStringLiteral("example.larkspur.MailChecker1.Error.NotRunning");
inline const QString kBusErrorCheckUnderWay = QStringLiteral("example.larkspur.MailChecker1.Error.CheckUnderWay");

// One mail of the last list: sender, subject, link ("(sss)").
struct BusMail {
    QString sender;
    QString subject;
    QString link;
    bool operator==(const BusMail&) const = default;
};
using BusMails = QList<BusMail>;

QDBusArgument& operator<<(QDBusArgument& argument, const BusMail& mail);
const QDBusArgument& operator>>(const QDBusArgument& argument, BusMail& mail);
// Registers the types with Qt's D-Bus; once, before any use.
void RegisterBusTypes();

Q_DECLARE_METATYPE(BusMail)
Q_DECLARE_METATYPE(BusMails)
