#pragma once

#include <QUrl>

#include <functional>

class QMenu;
class QPoint;
class QWebEngineView;
class QWidget;

// The menu a page of the program's windows brings (a right click, the Menu
// key, Shift+F10): the program's own items in the user's language, never
// the engine's Back, Reload or Save page. On a link, "Copy link address",
// and on the list of new mails (the page the program wrote) "Mark as read",
// which hands the mail's link to `markRead`; "Copy" on a selection. The
// menu pops up at `position` in the view and is answered; null where there
// is nothing to offer. The caller owns it (a child of `parent`).
QMenu* PopUpPageMenu(QWidget* parent, QWebEngineView& view, const QPoint& position,
                     const std::function<void(const QUrl&)>& markRead);
