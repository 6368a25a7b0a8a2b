#include "PasswordEventMask.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>

#include <mutex>

namespace {

void MaskPasswordText(QAccessibleEvent* event);

// The line edit that is taking the keyboard, from its focus-in until its
// focus is told on the bus (Qt tells that after the edit has set its
// caret and selection) or, at the latest, the event loop's next turn.
QPointer<QObject> g_enteringBox;

// Qt tells a line edit's caret and selection as it takes the keyboard
// before it tells the focus: a reader (Orca) takes the caret event for a
// quiet move of its focus, then ignores the focus as the one it has, and
// says nothing of the box. Those events are held back; the focus says it
// all, and the caret is read from the box afterwards.
class FocusFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched)) {
            g_enteringBox = watched;
            QMetaObject::invokeMethod(
                this, [] { g_enteringBox.clear(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

bool AheadOfItsFocus(const QAccessibleEvent* event)
{
    if (!g_enteringBox || event->object() != g_enteringBox)
        return false;
    if (event->type() == QAccessible::Focus) {
        g_enteringBox.clear();
        return false;
    }
    return event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
}

// Hands an event to the platform's accessibility bridge: with no handler
// installed, that is where Qt sends it.
void Dispatch(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(nullptr);
    if (event->type() == QAccessible::TableModelChanged) {
        // Qt applies a model change to the table's accessible cache before
        // it calls a handler, and would apply this one a second time now.
        // A reset applied after it leaves the cache consistent (it is
        // rebuilt on demand) and tells the bridge that the table changed.
        QAccessibleTableModelChangeEvent reset(event->object(), QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    } else {
        QAccessible::updateAccessibility(event);
    }
    QAccessible::installUpdateHandler(MaskPasswordText);
}

const QLineEdit* PasswordBox(QObject* object)
{
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && box->echoMode() != QLineEdit::Normal ? box : nullptr;
}

// One mask character for each character of `text`, as the box shows them.
QString Masked(const QLineEdit& box, const QString& text)
{
    if (box.echoMode() == QLineEdit::NoEcho)
        return {};
    const QChar mask(box.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &box));
    return QString(text.size(), mask);
}

void MaskPasswordText(QAccessibleEvent* event)
{
    if (AheadOfItsFocus(event))
        return;
    const QLineEdit* box = PasswordBox(event->object());
    if (!box)
        return Dispatch(event);
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(event->object(), inserted->changePosition(),
                                          Masked(*box, inserted->textInserted()));
        masked.setCursorPosition(inserted->cursorPosition());
        return Dispatch(&masked);
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(event->object(), removed->changePosition(),
                                          Masked(*box, removed->textRemoved()));
        masked.setCursorPosition(removed->cursorPosition());
        return Dispatch(&masked);
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(event->object(), updated->changePosition(),
                                          Masked(*box, updated->textRemoved()), Masked(*box, updated->textInserted()));
        masked.setCursorPosition(updated->cursorPosition());
        return Dispatch(&masked);
    }
    default:
        return Dispatch(event);
    }
}

}  // namespace

void InstallPasswordEventMask()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        QAccessible::installUpdateHandler(MaskPasswordText);
        qApp->installEventFilter(new FocusFirst(qApp));
    });
}
