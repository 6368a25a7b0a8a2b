#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

// An item of one of the program's menus as a screen reader reads it. An
// option (a checkable item) is a check box: Qt 6.4's bridge to the
// accessibility bus passes a menu item's "checked" but never that it can
// be checked, so a reader told of an option that is off heard a plain
// command, its state unsaid; a check box's state is always told, on or
// off. Everything else as Qt tells it (the name without the "&", its
// letter, press, a submenu as its child). An action shared by two menus
// (the tray's and the window's) belongs to the one showing.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action);

    // Whether `action` is an item this interface reads: it sits in a menu.
    static bool Reads(const QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    QMenu* owner() const;

    QPointer<QAction> m_action;
};
