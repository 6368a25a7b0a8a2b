#include "Announcement.h"

#include <QAccessible>

Announcement::Announcement(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("announcement"));
    hide();
}

void Announcement::Announce(const QString& words)
{
    setAccessibleName(words);
    // A reader takes "showing" as the notification's arrival and speaks its
    // name; the widget itself stays hidden.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
