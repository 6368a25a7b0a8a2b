/*
 * Marshals a BusMail to and from Qt's D-Bus as a structure of three strings, and registers it and
 * its list for calls and replies.
 */
#include "MailCheckerBus.h"

#include <QDBusMetaType>

QDBusArgument& operator<<(QDBusArgument& argument, const BusMail& mail)
{
    argument.beginStructure();
    argument << mail.sender << mail.subject << mail.link;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusMail& mail)
{
    argument.beginStructure();
    // Fields are read in the order they are written; changing only one side breaks the "(sss)"
    // signature.
    argument >> mail.sender >> mail.subject >> mail.link;
    argument.endStructure();
    return argument;
}

void RegisterBusTypes()
{
    qDBusRegisterMetaType<BusMail>();
    qDBusRegisterMetaType<BusMails>();
}
