/*
 * Renders the program's SVG into a transparent premultiplied image at each size and greys it when
 * the watch is not running. It then paints at most one emblem in the bottom-right corner: the
 * warning when failing, otherwise the new-mail badge. TrayIconPicture repeats this for seven fixed
 * sizes and gathers them into one icon, looking up the theme's warning icon once for all of them.
 */
#include "TrayIconPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {

const QString kProgramSvg = QStringLiteral(":/larkspur-mail-checker.svg");
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128};

void Greyed(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Premultiplied: grey of the colour, lightened, under the same alpha.
            const int alpha = qAlpha(line[x]);
            const int grey = qGray(line[x]);
            // Moves the grey a third of the way toward alpha, the most a premultiplied channel may
            // hold. For example, alpha 255 and grey 90 give 90 + 55 = 145.
            const int light = grey + (alpha - grey) / 3;
            line[x] = qRgba(light, light, light, alpha);
        }
    }
}

void DrawBadge(QPainter& painter, int size, int count)
{
    // Counts above 99 show as "99+", keeping the badge to three characters.
    const QString text = count > 99 ? QStringLiteral("99+") : QString::number(count);
    const qreal height = size * 0.55;
    // The width grows with the text. At size 32 the height is 17.6, so one digit gives max(17.6,
    // 13.2) = 17.6, a circle, while "99+" gives 17.6 * 1.35 = 23.76.
    const qreal width = std::max(height, height * (0.45 + 0.3 * text.size()));
    const QRectF badge(size - width, size - height, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd0, 0x20, 0x30));
    // A radius of half the height rounds both ends fully.
    painter.drawRoundedRect(badge, height / 2, height / 2);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, int(height * 0.75)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, text);
}

void DrawWarning(QPainter& painter, int size, const QIcon& warning)
{
    // The emblem is half the icon and never below 8 pixels, so at size 16 it is 8.
    const int emblem = std::max(8, size / 2);
    const QRect area(size - emblem, size - emblem, emblem, emblem);
    if (!warning.isNull()) {
        warning.paint(&painter, area);
        return;
    }
    QPainterPath triangle;
    triangle.moveTo(area.center().x() + 0.5, area.top());
    // The +1 reaches the outer edges of the right and bottom pixels, since QRect's right and
    // bottom are the last pixels inside.
    triangle.lineTo(area.right() + 1, area.bottom() + 1);
    triangle.lineTo(area.left(), area.bottom() + 1);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x5a, 0x40, 0x00), std::max(1.0, size / 32.0)));
    painter.setBrush(QColor(0xf5, 0xc2, 0x11));
    painter.drawPath(triangle);
    painter.setPen(QPen(QColor(0x30, 0x20, 0x00), std::max(1.0, emblem / 8.0), Qt::SolidLine, Qt::RoundCap));
    const qreal x = area.center().x() + 0.5;
    painter.drawLine(QPointF(x, area.top() + emblem * 0.35), QPointF(x, area.top() + emblem * 0.68));
    painter.drawPoint(QPointF(x, area.top() + emblem * 0.84));
}

}  // namespace

QImage DrawTrayIcon(int size, const TrayIconLook& look, const QIcon& warning)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(kProgramSvg).render(&painter, QRectF(0, 0, size, size));
    }
    // Greying comes before the emblem, so the badge and warning keep their colours on a stopped
    // icon.
    if (!look.running)
        Greyed(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A failure hides the count.
    if (look.failing)
        DrawWarning(painter, size, warning);
    else if (look.newMails > 0)
        DrawBadge(painter, size, look.newMails);
    return image;
}

QIcon TrayIconPicture(const TrayIconLook& look)
{
    const QIcon warning = QIcon::hasThemeIcon(QStringLiteral("dialog-warning"))
        ? QIcon::fromTheme(QStringLiteral("dialog-warning"))
        : QIcon();
    QIcon icon;
    for (int size : kSizes)
        icon.addPixmap(QPixmap::fromImage(DrawTrayIcon(size, look, warning)));
    return icon;
}
