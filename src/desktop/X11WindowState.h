#pragma once

#include <QRect>

#include <optional>

class QWindow;

// Asks an X11 window manager to leave a window out of the taskbar and the
// pager (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER): as a state
// of the unmapped window, which Qt keeps when it maps it, and as the request
// a mapped window sends to the root window. A window manager drops a
// window's states when it is withdrawn, so call it at each show, before the
// map and once more after. Does nothing on other window systems.
void AskNoTaskbarEntry(QWindow* window);

// Asks an X11 window manager for a title bar with a close box only: the
// window can be moved and closed, not minimised, maximised or resized
// (Motif window manager hints). Call it just before each map, as above; Qt
// keeps what it finds and only adds to it. Does nothing elsewhere.
void AskTitleAndCloseBoxOnly(QWindow* window);

// Types a window that the window manager does not manage (override-redirect)
// as a notification (_NET_WM_WINDOW_TYPE_NOTIFICATION): compositors that
// map such X11 windows themselves (XWayland) then neither hand it the
// keyboard nor treat it as a menu. Call it before each map. Does nothing on
// other window systems.
void MarkAsNotificationWindow(QWindow* window);

// Where the X server shows the window now, asked of the server itself (not
// Qt's idea of it, which is what was last asked for): its rectangle in root
// coordinates, borders excluded, in Qt's logical pixels like every other
// rectangle of the program; an invalid rectangle when it is not viewable
// (unmapped, or hidden by the window manager), on other window systems, or
// when the server does not answer.
QRect X11WindowOnScreen(QWindow* window);

// A rectangle of the window system's device pixels in Qt's logical pixels
// on a screen scaled by `ratio` (QT_SCALE_FACTOR, QT_FONT_DPI, Xft.dpi):
// as Qt maps them, about the screen's top left corner, which both share.
QRect LogicalFromDevicePixels(const QRect& device, const QPoint& screenOrigin, qreal ratio);

// The work area the window manager publishes for the shown desktop
// (_NET_WORKAREA), in the X server's device pixels; nullopt on other window
// systems or where none is published (XWayland).
std::optional<QRect> X11WorkArea();

// Whether the window manager has the window maximised both ways
// (_NET_WM_STATE), as the server holds it now; nullopt on other window
// systems.
std::optional<bool> X11WindowMaximized(QWindow* window);
