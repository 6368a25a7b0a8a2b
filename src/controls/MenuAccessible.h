#pragma once

#include <QAccessibleWidget>

class QMenu;

// One of the program's menus as a screen reader reads it: a popup menu
// whose items are what the accessibility factory makes of its actions
// (MenuItemAccessible), each found at its place whatever its role (Qt's
// own menu finds only items with a menu item's role, and an option is a
// check box).
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text kind) const override;

private:
    QMenu* menu() const;
};
