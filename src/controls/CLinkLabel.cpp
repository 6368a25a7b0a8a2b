/*
 * Turns a label into a link: PreSubclassWindow sets it up with an underlined font, a size fitted
 * to its text, a hand cursor, keyboard focus, a tooltip and a colour. The text colour follows
 * hover and visited state through the palette. A click or Enter, Return or Space opens the URL
 * through the injected opener or the fallback, and the result of opening decides whether the link
 * counts as visited or an error is shown. Until PreSubclassWindow runs, SetUrl and SetColors only
 * store their values.
 */
#include "CLinkLabel.h"

#include "desktop/AppInfo.h"
#include "desktop/LinkOpenError.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cmath>

CLinkLabel::CLinkLabel(QWidget* parent)
    : QLabel(parent)
    , m_clrHover(palette().color(QPalette::Highlight))
{
}

void CLinkLabel::PreSubclassWindow()
{
    m_attached = true;
    // Plain text keeps a URL from being read as rich text.
    setTextFormat(Qt::PlainText);
    // URL and text fill each other in: an empty URL takes the text, and empty text shows the URL.
    if (m_strUrl.isEmpty())
        m_strUrl = text();
    if (text().isEmpty())
        setText(m_strUrl);
    m_fontLink = font();
    m_fontLink.setUnderline(true);
    setFont(m_fontLink);
    FitToText();
    setCursor(Qt::PointingHandCursor);
    // The keyboard reaches a link as it reaches a button.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(m_strUrl);
    ApplyColor();
}

void CLinkLabel::SetUrl(const QString& url)
{
    m_strUrl = url;
    if (m_attached) {
        FitToText();
        setToolTip(url);
    }
}

void CLinkLabel::SetColors(const QColor& link, const QColor& visited, const QColor& hover)
{
    m_clrLink = link;
    m_clrVisited = visited;
    // An invalid hover colour falls back to the palette's Highlight.
    m_clrHover = hover.isValid() ? hover : palette().color(QPalette::Highlight);
    if (m_attached)
        ApplyColor();
}

QColor CLinkLabel::CtlColor() const
{
    // Hover takes precedence over visited state.
    if (m_bMouseOver)
        return m_clrHover;
    return m_bWasVisited ? m_clrVisited : m_clrLink;
}

void CLinkLabel::ApplyColor()
{
    QPalette colors = palette();
    // The label draws its text in WindowText, so the state colour is set there.
    colors.setColor(QPalette::WindowText, CtlColor());
    setPalette(colors);
    update();
}

void CLinkLabel::FitToText()
{
    if (!m_attached)
        return;
    // Whole pixels that hold the text's exact extent: rounding down would
    // clip the last glyph.
    const QFontMetricsF metrics(m_fontLink, this);
    const int cx = int(std::ceil(metrics.horizontalAdvance(text())));
    const int cy = int(std::ceil(metrics.height()));
    // The control is fitted around its text inside its current rectangle. With a width of 100,
    // text 40 wide and AlignHCenter, the shrink is 30 and the result is 40 wide with the same
    // centre. Text wider than the rectangle gives a negative shrink, which widens it.
    int left = x();
    int top = y();
    int right = x() + width();
    int bottom = y() + height();
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter) {
        const int shrink = (bottom - top - cy) / 2;
        top += shrink;
        bottom -= shrink;
    } else {
        bottom = top + cy;
    }
    if (align & Qt::AlignHCenter) {
        const int shrink = (right - left - cx) / 2;
        left += shrink;
        right -= shrink;
    } else if (align & Qt::AlignRight) {
        left = right - cx;
    } else {
        right = left + cx;
    }
    setGeometry(left, top, right - left, bottom - top);
}

void CLinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    m_bMouseOver = true;
    ApplyColor();
}

void CLinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    m_bMouseOver = false;
    ApplyColor();
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label does not count, so dragging off it cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClicked();
}

void CLinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Keys with other modifiers go on to QLabel, which leaves shortcuts working.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            OnClicked();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void CLinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Where the keyboard is, as a button shows it.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void CLinkLabel::OnClicked()
{
    // The answer may come after the label has gone.
    OpenUrl(m_strUrl, [label = QPointer(this)](int result) {
        if (label)
            label->OnOpened(result);
    });
}

void CLinkLabel::OnOpened(int result)
{
    // Only a result above 32 counts as opened; any other result also clears an earlier visited
    // state.
    m_bWasVisited = result > 32;
    if (!m_bWasVisited) {
        QApplication::beep();
        ShowOpenError(result);
    }
    ApplyColor();
}

void CLinkLabel::OpenUrl(const QString& url, OpenDone done)
{
    // An injected opener takes the place of the default one.
    if (m_opener)
        m_opener(url, std::move(done));
    else
        OpenUrlWithFallback(url, std::move(done));
}

void CLinkLabel::ShowOpenError(int code)
{
    // An injected reporter takes the place of the modal message box.
    const MessageReporter& report = m_report ? m_report : ModalMessageBox();
    report(this, QString::fromUtf8(kAppTitle), OpenErrorMessage(code), QMessageBox::Warning);
}
