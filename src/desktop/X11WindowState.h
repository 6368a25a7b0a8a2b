#pragma once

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
