/*
 * Gives each menu action its own accessible interface. Name and accelerator come from the action's
 * text and shortcut, while geometry, focus and visibility come from whichever menu holds it. A
 * submenu appears as the item's single child. The action is held through a QPointer, so each query
 * checks it first and answers empty once it is gone. The owning menu is looked up again on each
 * call, so an action placed in two menus follows the one currently visible.
 */
#include "MenuItemAccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStyle>
#include <QWindow>

namespace {

// The position of the letter after a lone "&" ("&&" is an ampersand
// shown), or -1.
qsizetype MnemonicIndex(const QString& text)
{
    // The loop stops one short of the end, so a trailing "&" names no letter, and "&&" skips both
    // characters; for "Save && &Quit" the result is 9, the index of "Q".
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        if (text.at(k) != QLatin1Char('&'))
            continue;
        if (text.at(k + 1) != QLatin1Char('&'))
            return k + 1;
        ++k;
    }
    return -1;
}

// The text as the menu shows it: its "&" gone, "&&" one ampersand.
QString ShownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // A "&" followed by anything drops itself and keeps the next character, so "&&" leaves one "&"
    // and "&File" leaves "File"; a "&" at the very end is dropped.
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text.at(k) == QLatin1Char('&') && k + 1 < text.size())
            ++k;
        else if (text.at(k) == QLatin1Char('&'))
            continue;
        shown += text.at(k);
    }
    return shown;
}

QList<QMenu*> MenusOf(const QAction* action)
{
    QList<QMenu*> menus;
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder))
            menus.append(menu);
    }
    return menus;
}

}  // namespace

MenuItemAccessible::MenuItemAccessible(QAction* action)
    : m_action(action)
{
}

bool MenuItemAccessible::Reads(const QAction* action)
{
    return action && !MenusOf(action).isEmpty();
}

QMenu* MenuItemAccessible::owner() const
{
    if (!m_action)
        return nullptr;
    const QList<QMenu*> menus = MenusOf(m_action);
    for (QMenu* menu : menus) {
        if (menu->isVisible())
            return menu;
    }
    // With no holding menu visible, the first one found is used; value(0) gives null when no menu
    // holds the action.
    return menus.value(0);
}

bool MenuItemAccessible::isValid() const
{
    return m_action && owner();
}

QObject* MenuItemAccessible::object() const
{
    return m_action;
}

QWindow* MenuItemAccessible::window() const
{
    QMenu* menu = owner();
    return menu ? menu->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(owner());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const
{
    // Index 0 is the only child, and it exists only when the action opens a submenu.
    if (index == 0 && m_action && m_action->menu())
        return QAccessible::queryAccessibleInterface(m_action->menu());
    return nullptr;
}

int MenuItemAccessible::childCount() const
{
    return m_action && m_action->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child && m_action && m_action->menu() && child->object() == m_action->menu())
        return 0;
    return -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* submenu = child(0);
    // x and y are screen coordinates, the same space as the submenu's rect(), so a point inside
    // the submenu returns it.
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text kind) const
{
    if (!m_action)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return ShownText(m_action->text());
    case QAccessible::Accelerator: {
        // A real shortcut wins over the mnemonic; without one, "&Open" gives the native text for
        // Alt followed by "O".
        if (!m_action->shortcut().isEmpty())
            return m_action->shortcut().toString(QKeySequence::NativeText);
        const qsizetype letter = MnemonicIndex(m_action->text());
        if (letter < 0)
            return {};
        return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + m_action->text().at(letter);
    }
    default:
        return {};
    }
}

// Every request to change text is ignored.
void MenuItemAccessible::setText(QAccessible::Text, const QString&) { }

QRect MenuItemAccessible::rect() const
{
    QMenu* menu = owner();
    if (!menu || !m_action)
        return {};
    // actionGeometry is relative to the menu, so it is shifted by the menu's global origin to give
    // screen coordinates.
    return menu->actionGeometry(m_action).translated(menu->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const
{
    if (!m_action)
        return QAccessible::MenuItem;
    if (m_action->isSeparator())
        return QAccessible::Separator;
    return m_action->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    QMenu* menu = owner();
    if (!m_action || !menu)
        return state;
    if (!menu->isVisible() || !m_action->isVisible())
        state.invisible = true;
    if (menu->activeAction() == m_action)
        state.focused = true;
    // hotTracked follows the style's mouse-tracking hint, the same for every item, not whether the
    // mouse is over this one.
    if (menu->style()->styleHint(QStyle::SH_Menu_MouseTracking))
        state.hotTracked = true;
    // A separator reports as disabled, so it is never offered as something to activate.
    if (m_action->isSeparator() || !m_action->isEnabled())
        state.disabled = true;
    state.checkable = m_action->isCheckable();
    state.checked = m_action->isChecked();
    return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; every other interface type gets null.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!m_action || m_action->isSeparator())
        return {};
    // An item has at most one action: showing its submenu if it opens one, pressing it otherwise;
    // a separator has none.
    return {m_action->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& name)
{
    // A disabled item ignores every action, as does one whose QAction is gone.
    if (!m_action || !m_action->isEnabled())
        return;
    if (name == pressAction()) {
        m_action->trigger();
    } else if (name == showMenuAction()) {
        QMenu* menu = owner();
        if (m_action->menu() && m_action->menu()->isVisible())
            m_action->menu()->hide();
        else if (menu)
            menu->setActiveAction(m_action);
    }
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString&) const
{
    // No key bindings are listed per action; the accelerator is reported through text() instead.
    return {};
}
