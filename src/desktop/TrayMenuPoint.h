#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

// The point a status bar gives when it asks the program's tray item for
// its menu: StatusNotifierItem's ContextMenu(x, y), which a bar without
// menus of its own (swaybar) calls on a right click with the place of the
// click. Qt's tray item takes the call and drops the point, and under
// XWayland the X pointer is not where the click was (the bar is no X
// window), so the point is read off the bus itself: on a connection of its
// own that only watches (a bus monitor) the calls made to the item's name.
// Where the bus allows no monitor nothing is heard and the menu comes up at
// the pointer as before.
class TrayMenuPoint : public QObject {
    Q_OBJECT

public:
    explicit TrayMenuPoint(QObject* parent = nullptr);
    ~TrayMenuPoint() override;

    // Hears the ContextMenu calls made to `item` (the tray item's bus name,
    // unique or well-known) from now on; false where it cannot.
    bool Watch(const QStringList& itemNames);

signals:
    // In the bar's coordinates, which are the screen's.
    void asked(const QPoint& point);

private:
    static void* OnMessage(void* connection, void* message, int incoming, void* self);

    void* m_monitor = nullptr;  // GDBusConnection
    unsigned m_filter = 0;
    QStringList m_itemNames;
};

// The bus names of the program's own tray item, as Qt's tray puts it on
// the session bus (its connection's unique name and its well-known name);
// empty where it is not there.
QStringList QtTrayItemNames();
