#pragma once

#include <QAction>
#include <QMenu>

// A menu's item by its text, as a user finds it; null when there is none.
inline QAction* MenuItem(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
