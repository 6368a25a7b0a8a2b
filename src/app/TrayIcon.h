#pragma once

#include "desktop/TrayIconPainter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

class NewMailList;
class PresentationPause;
class QMenu;
class QWidget;
class TrayMenuPoint;
class Watch;

// The program's status icon in the panel: its picture as the watch stands
// (running or greyed, the count as a badge, a warning emblem), its tip, and
// the tray menu, which its owner fills. It shows as soon as a panel hosts
// status icons, and looks again a while where the panel comes up after the
// program (at login).
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // `menuOwner` holds the menu (a menu is a widget); `available` says
    // whether a panel hosts status icons now.
    TrayIcon(QWidget* menuOwner, std::function<bool()> available);

    QMenu* menu() const { return m_menu; }
    // From now on the icon shows the watch: its state, the count of the
    // last list found, a pause; `notificationsOnly` adds to the tip that
    // new mails come as desktop notifications (no popup can be placed).
    void Follow(const Watch& watch, const PresentationPause& pause, bool notificationsOnly);
    // The picture and the tip; the picture is drawn again only when its look
    // changes.
    void Show(const TrayIconLook& look, const QString& tip);
    const TrayIconLook& look() const { return m_look; }
    // Into the panel now, or, where none hosts status icons yet, as soon as
    // one does within a minute.
    void PutInPanel();
    // In the panel now.
    bool isInPanel() const { return m_icon->isVisible(); }
    // Out of the panel for good: the program ends.
    void Remove();

signals:
    // A click on the icon, as the host reports it. A host without menus of
    // its own that asks for the menu (Context) has been answered already.
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void OnMenuPointAsked(const QPoint& point);
    void PopUpMenu(const QPoint& point);
    // Wayland: the menu as a popup of the program's window, brought up.
    void PopUpMenuOnWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowWatch();
    bool TryShow();

    std::function<bool()> m_available;
    QSystemTrayIcon* m_icon;
    QMenu* m_menu;
    QTimer m_retry;
    int m_retriesLeft = 0;
    TrayIconLook m_look;

    const Watch* m_watch = nullptr;
    const PresentationPause* m_pause = nullptr;
    bool m_notificationsOnly = false;
    int m_lastFound = 0;  // mails in the last list found

    // The point the bar gave with its last ContextMenu call, heard on the
    // bus beside Qt's own item, which may come just before or just after
    // Qt passes the call on.
    TrayMenuPoint* m_menuPoint;
    bool m_hearsMenuPoint = false;
    QPoint m_askedPoint;
    QElapsedTimer m_askedAt;
    QTimer m_menuWait;  // the menu waits that long for the point
    bool m_menuOnExposure = false;  // the menu once the window is shown
};
