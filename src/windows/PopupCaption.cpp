/*
 * Builds a title row for a popup window: an icon, a bold title and a flat close button, laid out
 * left to right. The title and icon come from the window the caption belongs to, and the row's
 * height comes from the font. The row is painted as a bar, and a click on the close button is
 * passed on as closeClicked.
 */
#include "PopupCaption.h"

#include "desktop/AppInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

PopupCaption::PopupCaption(QWidget* parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("caption"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // Plain text, so a title holding markup-like characters shows exactly as typed.
    m_title->setTextFormat(Qt::PlainText);
    m_close->setObjectName(QStringLiteral("closeBox"));
    m_close->setAutoRaise(true);
    // Clicking the close box does not take the keyboard focus.
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));
    // The program's icon, as a title bar shows it.
    m_icon->setAccessibleName(QString::fromUtf8(kAppName));
    connect(m_close, &QToolButton::clicked, this, &PopupCaption::closeClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(4);
    row->addWidget(m_icon);
    row->addWidget(m_title, 1);
    row->addWidget(m_close);
    TakeTitleAndIcon();
}

// Leaves room for an icon of at least 16 pixels plus 8. For example, a 13-pixel font gives 24 and
// a 20-pixel font gives 28.
int PopupCaption::heightForFont() const
{
    return std::max(fontMetrics().height(), 16) + 8;
}

void PopupCaption::TakeTitleAndIcon()
{
    QWidget* owner = window();
    // Without a parent, window() is the caption itself and nothing is taken. With a parent, the
    // title and icon are read once, here.
    if (owner == this)
        return;
    // The icon and the close glyph are both square at the font's line height.
    const int side = fontMetrics().height();
    m_icon->setPixmap(owner->windowIcon().pixmap(side, side));
    m_title->setText(owner->windowTitle());
    setAccessibleName(owner->windowTitle());
    m_close->setIconSize(QSize(side, side));
    setFixedHeight(heightForFont());
}

void PopupCaption::paintEvent(QPaintEvent*)
{
    // A bar in the desktop's window colour with a line under it, so the
    // caption reads as a title bar on the popup's white.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}
