#include "AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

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

QAccessibleInterface* LarkspurAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("CAnimatedPicture"))
        return new QAccessibleWidget(widget, QAccessible::Animation);
    // The popup's own caption is read as a panel named by its title.
    if (className == QLatin1String("PopupCaption"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (className == QLatin1String("QLabel") && object->property(kStatusLine).toBool())
        return new StatusLineAccessible(static_cast<QLabel*>(widget));
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(LarkspurAccessible); });
}
