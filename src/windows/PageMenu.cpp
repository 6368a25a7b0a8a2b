#include "PageMenu.h"

#include "presentation/NewMailsPage.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

QMenu* PopUpPageMenu(QWidget* parent, QWebEngineView& view, const QPoint& position,
                     const std::function<void(const QUrl&)>& markRead)
{
    const QWebEngineContextMenuRequest* request = view.lastContextMenuRequest();
    if (!request)
        return nullptr;
    const QUrl link = request->linkUrl();
    const bool selection = !request->selectedText().isEmpty();
    // The list of new mails is a file the program wrote; every link on it
    // is a mail of the list (the owner still checks that it is).
    const bool onList = view.url().isLocalFile()
        && (view.url().fileName() == QLatin1String(kNewMailsPageFileName)
            || view.url().fileName() == QLatin1String(kNewMailsListFileName));
    if (!link.isValid() && !selection)
        return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("pageMenu"));
    QWebEnginePage* page = view.page();
    if (link.isValid())
        menu->addAction(QCoreApplication::translate("PageMenu", "Copy &link address"), page,
                        [page] { page->triggerAction(QWebEnginePage::CopyLinkToClipboard); });
    if (selection)
        menu->addAction(QCoreApplication::translate("PageMenu", "&Copy"), page,
                        [page] { page->triggerAction(QWebEnginePage::Copy); });
    // The mail marked read on the service, without being shown. (The
    // popup's text, which its translations already carry.)
    if (link.isValid() && onList)
        menu->addAction(QCoreApplication::translate("CNewMailsDlg", "Mark as &read"), menu,
                        [markRead, link] { markRead(link); });
    menu->popup(view.mapToGlobal(position));
    // Opened on its first item, so that a reader hears it come up (the
    // Menu key brings it as often as the pointer does).
    menu->setActiveAction(menu->actions().value(0));
    return menu;
}
