#include "DialogUnits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <optional>
#include <vector>

namespace {

int Round(double pixels)
{
    return int(std::lround(pixels));
}

// The text of a control as it is drawn, its mnemonic marks taken out.
QString DrawnText(const QAbstractButton& button)
{
    QString text = button.text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The size the text of a label, check box or button needs; nullopt for
// other controls and for labels that wrap their text.
std::optional<QSizeF> TextNeeds(const QWidget& control)
{
    const QFontMetricsF metrics(control.font(), &control);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return QSizeF(metrics.horizontalAdvance(DrawnText(*button)), metrics.height());
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->wordWrap() || label->text().isEmpty())
            return std::nullopt;
        return QSizeF(metrics.horizontalAdvance(label->text()), metrics.height());
    }
    return std::nullopt;
}

// A text that starts at its control's left edge (a check box's, a label's
// aligned left): a longer one, as a translation is, can take the free room
// to its right on the form.
bool TextRunsRight(const QWidget& control)
{
    if (qobject_cast<const QCheckBox*>(&control))
        return true;
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label && !label->wordWrap() && (label->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignLeading) == 0;
}

// How far a control may widen to its right, in units: up to a gap before
// the nearest control beside it, or to the form's right margin, kept as
// wide as its left one (that of the leftmost control).
int RightmostEdge(const QRect& control, const QSize& form, const std::vector<QRect>& others)
{
    constexpr int kGap = 3;
    int margin = form.width();
    for (const QRect& other : others)
        margin = std::min(margin, std::max(other.left(), 0));
    int edge = form.width() - margin;
    for (const QRect& other : others) {
        const bool beside = other.top() <= control.bottom() && control.top() <= other.bottom();
        if (beside && other.left() > control.left())
            edge = std::min(edge, other.left() - kGap);
    }
    return edge;
}

// How far a control may grow downwards, in units: up to a gap before the
// nearest control below it that shares some of its columns, or to the
// form's bottom margin.
int LowestEdge(const QRect& control, const QSize& form, const std::vector<QRect>& others)
{
    constexpr int kGap = 1;
    int margin = form.width();
    for (const QRect& other : others)
        margin = std::min(margin, std::max(other.left(), 0));
    int edge = form.height() - margin;
    for (const QRect& other : others) {
        const bool under = other.left() <= control.right() && control.left() <= other.right();
        if (under && other.top() > control.bottom())
            edge = std::min(edge, other.top() - kGap);
    }
    return edge;
}

}  // namespace

QRect TextRoom(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->isDefault() || button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    return control.contentsRect();
}

DialogUnits DialogUnits::OfFont(const QFont& font, const QPaintDevice* device)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {letters / 52.0 / 4.0, metrics.height() / 8.0};
}

QRect DialogUnits::toPixels(const QRect& units) const
{
    return QRect(Round(units.x() * pixelsX), Round(units.y() * pixelsY), Round(units.width() * pixelsX),
                 Round(units.height() * pixelsY));
}

DialogUnits LayOutInDialogUnits(QWidget& form)
{
    const QSize formUnits = form.size();
    struct Child {
        QWidget* widget;
        QRect units;
    };
    std::vector<Child> children;
    for (QObject* object : form.children())
        if (auto* widget = qobject_cast<QWidget*>(object); widget && !widget->isWindow())
            children.push_back({widget, widget->geometry()});

    DialogUnits units = DialogUnits::OfFont(form.font(), &form);
    const auto place = [&] {
        for (const Child& child : children)
            child.widget->setGeometry(units.toPixels(child.units));
    };
    // Laid out once in the font's units. A text that does not fit and runs
    // to the right takes the free room beside it first; every text that
    // still does not fit then says how large a unit it needs, the frame
    // around it kept.
    place();
    std::vector<QRect> placed;
    for (const Child& child : children)
        placed.push_back(child.units);
    for (Child& child : children) {
        const std::optional<QSizeF> text = TextNeeds(*child.widget);
        if (!text || !TextRunsRight(*child.widget) || child.units.width() <= 0)
            continue;
        const double frame = child.widget->width() - TextRoom(*child.widget).width();
        const int wants = int(std::ceil((std::ceil(text->width()) + frame + 0.5) / units.pixelsX));
        if (wants <= child.units.width())
            continue;
        const int edge = RightmostEdge(child.units, formUnits, placed);
        child.units.setWidth(std::max(child.units.width(), std::min(wants, edge - child.units.left())));
    }
    place();
    const auto neededUnits = [&] {
        DialogUnits needed = units;
        for (const Child& child : children) {
            const std::optional<QSizeF> text = TextNeeds(*child.widget);
            if (!text || child.units.width() <= 0 || child.units.height() <= 0)
                continue;
            const QRect room = TextRoom(*child.widget);
            const double frameX = child.widget->width() - room.width();
            const double frameY = child.widget->height() - room.height();
            needed.pixelsX = std::max(needed.pixelsX, (std::ceil(text->width()) + frameX + 0.5) / child.units.width());
            needed.pixelsY = std::max(needed.pixelsY,
                                      (std::ceil(text->height()) + frameY + 0.5) / child.units.height());
        }
        return needed;
    };
    DialogUnits needed = neededUnits();
    // Where the grown form would not fit the screen, a label of several
    // words that still does not fit wraps onto the lines free below it, if
    // they hold it whole (a long French label at a large font pushed the
    // window's close box off a 1,280-pixel screen); elsewhere the form
    // keeps its one-line labels and grows.
    constexpr int kFrameRoom = 2 * 8;
    const QScreen* screen = form.screen();
    const bool tooWide = screen
        && units.toPixels(QRect(QPoint(), formUnits)).width() * needed.pixelsX / units.pixelsX + kFrameRoom
            > screen->availableGeometry().width();
    if (tooWide) {
        for (Child& child : children) {
            auto* label = qobject_cast<QLabel*>(child.widget);
            const std::optional<QSizeF> text = label ? TextNeeds(*label) : std::nullopt;
            if (!text || !label->text().contains(QLatin1Char(' '))
                || TextRoom(*label).width() >= std::ceil(text->width()))
                continue;
            std::vector<QRect> others;
            for (const Child& other : children)
                if (other.widget != label)
                    others.push_back(other.units);
            const int bottom = LowestEdge(child.units, formUnits, others);
            const QRect lower = units.toPixels(QRect(child.units.topLeft(), QPoint(child.units.right(), bottom)));
            label->setWordWrap(true);
            if (label->heightForWidth(lower.width()) <= lower.height()) {
                child.units.setBottom(bottom);
                label->setGeometry(lower);
            } else {
                label->setWordWrap(false);
            }
        }
        needed = neededUnits();
    }
    units = needed;
    place();
    form.resize(units.toPixels(QRect(QPoint(), formUnits)).size());
    return units;
}
