/*
 * Paints the tray icon in layers onto a transparent square: a dark halo, the glyph, a slash where
 * the symbol needs one, and the badge on top. icon() runs draw() once per size, so strokes and
 * text are fitted to each instead of being scaled.
 */
#include "ui/menubar/TrayIconArt.h"

#include "ui/kit/StatusColors.h"
#include "ui/kit/Symbols.h"
#include "ui/menubar/IconLook.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbrel::tray_icon_art {

namespace {

// Symbols whose picture in the icon set has no slash of its own.
bool needsSlash(const QString& symbol)
{
    return symbol == u"iphone.slash" || symbol == u"MenuBarRobotSlash";
}

QImage glyph(const QString& symbol, const QColor& colour, int points)
{
    // A ratio of 1 makes points equal pixels, as the image is drawn at its exact pixel size.
    return symbols::pixmap(symbol, colour, points, 1.0).toImage();
}

} // namespace

QImage draw(const MenuBarPresentation::Label& label, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString symbol = shownSymbol(label);
    // Three quarters of the side but at least 10: 32 gives 24, while 12 would give 9 and gets 10.
    const int points = std::max(10, size * 3 / 4);
    const QPointF at((size - points) / 2.0, (size - points) / 2.0);
    const QColor ink = label.isRinging ? status_colors::green(true) : QColor(Qt::white);
    // The halo: the glyph in dark, around it by a pixel on every side.
    const QImage halo = glyph(symbol, QColor(0, 0, 0, 150), points);
    for (const QPointF step : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        painter.drawImage(at + step, halo);
    painter.drawImage(at, glyph(symbol, ink, points));
    if (needsSlash(symbol)) {
        const QLineF slash(at + QPointF(points * 0.1, points * 0.1), at + QPointF(points * 0.9, points * 0.9));
        // The wider dark stroke goes first: at size 32 it is 4 wide under an ink line of 2,
        // leaving a rim of 1 on each side.
        painter.setPen(QPen(QColor(0, 0, 0, 150), std::max(2.5, size / 8.0), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(slash);
        painter.setPen(QPen(ink, std::max(1.2, size / 16.0), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(slash);
    }
    if (label.badgeText) {
        QFont font;
        font.setPixelSize(std::max(8, size * 9 / 20));
        font.setBold(true);
        const QFontMetricsF metrics(font);
        const qreal height = metrics.height() * 0.95;
        // At least as wide as high, so a single digit gets a round badge, and never wider than the
        // icon.
        const qreal width = std::min<qreal>(size, std::max(height, metrics.horizontalAdvance(*label.badgeText) + height * 0.5));
        const QRectF capsule(size - width, size - height, width, height);
        painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
        painter.setBrush(status_colors::red(false));
        // The half pixel inset keeps the outline, one pixel wide, inside the image.
        painter.drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), height / 2, height / 2);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(capsule, Qt::AlignCenter, *label.badgeText);
    }
    return image;
}

QIcon icon(const MenuBarPresentation::Label& label)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(QPixmap::fromImage(draw(label, size)));
    return icon;
}

} // namespace nimbrel::tray_icon_art
