/*
 * Builds the orange strip with its symbol, two texts and dismiss button, and paints the tinted
 * panel behind them. Dismissing only calls the function passed in; the strip does not hide itself.
 */
#include "ui/main-window/NoTrayNotice.h"

#include "ui/kit/Layout.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QPainter>

namespace nimbrel {

QString NoTrayNotice::title()
{
    return tr("Nimbrel\u2019s tray icon can\u2019t be shown");
}

QString NoTrayNotice::message()
{
    return tr("This desktop has no system tray; this window\u2019s menu has everything, Quit included.");
}

NoTrayNotice::NoTrayNotice(Theme& theme, std::function<void()> dismiss, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    using namespace layout;
    // Asks the theme each time it is called, so the symbol's colour fits light or dark at that
    // moment. The theme is held by reference and must outlive the strip.
    const auto orange = [&theme] { return status_colors::orange(theme.isDark()); };
    build(theme,
          row({.spacing = 10, .horizontal = 10, .vertical = 8, .align = Qt::AlignTop},
              symbol(QStringLiteral("menubar.rectangle"), 11)
                  .align(Qt::AlignTop)
                  .follow([orange](SymbolView* view) { view->setColour(orange()); }),
              column({.spacing = 3}, text(title(), {11, QFont::DemiBold}),
                     // Wrapped: one line at the window's first width cut it short.
                     text(message(), {10, QFont::Normal}, ColourRole::secondary).lines(3))
                  .stretch(1),
              iconButton({.symbol = QStringLiteral("xmark"), .points = 10, .role = ColourRole::muted, .box = {18, 18}},
                         tr("Dismiss"), std::move(dismiss))
                  .tooltip(tr("Dismiss"))
                  .align(Qt::AlignTop)),
          this);
}

void NoTrayNotice::paintEvent(QPaintEvent*)
{
    const bool dark = look().palette.dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = status_colors::orange(dark);
    // Fill and edge are the same orange, told apart by opacity alone, and both are stronger on
    // dark.
    fill.setAlphaF(dark ? 0.14f : 0.09f);
    QColor edge = status_colors::orange(dark);
    edge.setAlphaF(dark ? 0.32f : 0.24f);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // A pen 1 wide is centred on its path, so the half-unit inset keeps the edge whole: at 200 by
    // 40 the path is 199 by 39 and the stroke ends exactly at the border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace nimbrel
