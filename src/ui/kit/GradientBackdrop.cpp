/*
 * Paints a window's background, either a flat grey or a gradient with an accent glow.
 * AccentBackground copies the settings into its members inside a binding and asks for a repaint,
 * and its paint event chooses between the two from those copies. The gradient is rendered once
 * into a pixmap and drawn from a cache shared by all callers.
 */
#include "ui/kit/GradientBackdrop.h"

#include "base/Observation.h"
#include "ui/kit/AppGradientPalette.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/Theme.h"

#include <QCache>
#include <QRadialGradient>

namespace nimbrel {

void paintGradientBackdrop(QPainter& painter, const QRectF& area, const AppColor& accent, bool isDark,
                           double intensity)
{
    const AppGradientPalette colours = AppGradientPalette::of(accent, isDark, intensity);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size = area.size().toSize();
    if (size.isEmpty())
        return;
    // Entries are inserted at the default cost of 1, so this holds eight pixmaps and then drops
    // the least recently used.
    static QCache<QString, QPixmap> cache(8);
    // `isDark` and `intensity` enter the key only through the colours and glow derived from them.
    // The pixel ratio belongs in it because it sets the pixmap's real size.
    const QString key = QStringLiteral("%1x%2@%3 %4 %5 %6").arg(size.width()).arg(size.height()).arg(ratio)
                            .arg(colours.top.hexString(), colours.bottom.hexString()).arg(colours.glowOpacity)
                        + accent.hexString();
    QPixmap* cached = cache.object(key);
    if (cached == nullptr) {
        // An area of 400 by 300 at ratio 2 gets 800 by 600 pixels, while the painter below still
        // works in points.
        cached = new QPixmap(size * ratio);
        cached->setDevicePixelRatio(ratio);
        QPainter layer(cached);
        layer.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(0, 0), QSizeF(size));
        QLinearGradient diagonal(box.topLeft(), box.bottomRight());
        diagonal.setColorAt(0, colours.top.toQColor());
        diagonal.setColorAt(1, colours.bottom.toQColor());
        layer.fillRect(box, diagonal);
        QRadialGradient glow(QPointF(0.08 * box.width(), 0.02 * box.height()), 240);
        glow.setColorAt(0, accent.toQColor(colours.glowOpacity));
        glow.setColorAt(1, accent.toQColor(0));
        layer.fillRect(box, glow);
        layer.end();
        // The cache owns the pixmap from here; its cost of 1 fits the limit, so `cached` stays
        // valid for the draw below.
        cache.insert(key, cached);
    }
    painter.drawPixmap(area.topLeft(), *cached);
}

AccentBackground::AccentBackground(Theme& theme, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    // It paints every pixel of itself: the window's own fill beneath is spared.
    setAttribute(Qt::WA_OpaquePaintEvent);
    bind(this, [this] {
        const AppearanceModel& appearance = this->theme().appearance();
        const bool dark = this->theme().isDark();
        gradient_ = appearance.gradientEnabled();
        accent_ = appearance.state(dark).backdropAccent();
        intensity_ = appearance.gradientIntensity();
        update();
    });
}

void AccentBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool dark = look().palette.dark;
    if (gradient_)
        paintGradientBackdrop(painter, QRectF(rect()), accent_, dark, intensity_);
    else
        painter.fillRect(rect(), dark ? greyOf(0.11) : QColor::fromRgbF(0.965f, 0.965f, 0.97f));
}

} // namespace nimbrel
