#pragma once

#include <QIcon>

// The program's icon, as every window and the tray show it.
inline QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/larkspur-mail-checker.png"));
}
