#include "AccessibleRoles.h"

#include "controls/CLinkLabel.h"
#include "controls/MenuAccessible.h"
#include "controls/MenuItemAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMenu>

#include <mutex>

namespace {

const char kStatusLine[] = "larkspurStatusLine";

class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// A link label is a link, named by the text it shows, that the reader can
// press (Enter does the same from the keyboard).
class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(CLinkLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == QAccessibleActionInterface::pressAction())
            static_cast<CLinkLabel*>(widget())->OnClicked();
    }
};

QAccessibleInterface* LarkspurAccessible(const QString& className, QObject* object)
{
    // A menu's options are told on and off alike (MenuItemAccessible).
    if (className == QLatin1String("QAction")) {
        auto* action = qobject_cast<QAction*>(object);
        return MenuItemAccessible::Reads(action) ? new MenuItemAccessible(action) : nullptr;
    }
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QMenu"))
        return new MenuAccessible(static_cast<QMenu*>(widget));
    if (className == QLatin1String("CAnimatedPicture"))
        return new QAccessibleWidget(widget, QAccessible::Animation);
    // The popup's own caption is read as a panel named by its title.
    if (className == QLatin1String("PopupCaption"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    // The main window is the program's frame, not a passing dialog: a
    // reader looks for a frame's status bar ("speak the status bar").
    if (className == QLatin1String("CCheckerDlg"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // A window that appears by itself to tell something, and the words
    // the status line tells while the keyboard is elsewhere, are what a
    // reader speaks when they show: notifications.
    if (className == QLatin1String("CNewMailsDlg") || className == QLatin1String("Announcement"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == QLatin1String("CLinkLabel"))
        return new LinkLabelAccessible(static_cast<CLinkLabel*>(widget));
    if (className == QLatin1String("QLabel") && object->property(kStatusLine).toBool())
        return new StatusLineAccessible(static_cast<QLabel*>(widget));
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(LarkspurAccessible); });
}
