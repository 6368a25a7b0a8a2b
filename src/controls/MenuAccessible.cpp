/*
 * Presents a QMenu to assistive technology as a popup menu whose children are its actions in list
 * order, separators included, each interface taken from the accessibility factory. Hit testing
 * maps a global point into the menu and skips separators, and a submenu names the item that opens
 * it as its parent.
 */
#include "MenuAccessible.h"

#include <QAction>
#include <QMenu>

MenuAccessible::MenuAccessible(QMenu* menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{
}

QMenu* MenuAccessible::menu() const
{
    return static_cast<QMenu*>(widget());
}

int MenuAccessible::childCount() const
{
    return int(menu()->actions().size());
}

QAccessibleInterface* MenuAccessible::child(int index) const
{
    // value() yields a null action for an index out of range, so no list element outside the list
    // is read.
    return QAccessible::queryAccessibleInterface(menu()->actions().value(index));
}

int MenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
    return action ? int(menu()->actions().indexOf(action)) : -1;
}

QAccessibleInterface* MenuAccessible::childAt(int x, int y) const
{
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action) : nullptr;
}

QAccessibleInterface* MenuAccessible::parent() const
{
    // A submenu belongs to the item that opens it.
    QAction* opener = menu()->menuAction();
    // The opening action must sit in another menu's action list; the menu itself is skipped, so a
    // menu never names its own item as parent, and with no such menu the widget's parent is used.
    for (QObject* holder : opener->associatedObjects()) {
        auto* outer = qobject_cast<QMenu*>(holder);
        if (outer && outer != menu() && outer->actions().contains(opener))
            return QAccessible::queryAccessibleInterface(opener);
    }
    return QAccessibleWidget::parent();
}

QString MenuAccessible::text(QAccessible::Text kind) const
{
    const QString text = QAccessibleWidget::text(kind);
    if (text.isEmpty() && kind == QAccessible::Name)
        return menu()->windowTitle();
    return text;
}
