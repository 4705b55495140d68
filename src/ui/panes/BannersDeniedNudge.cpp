/*
 * Draws a tinted notice with an icon, a title, a longer explanation and up to two buttons. The
 * noStyle flag picks one of two wordings through title() and message(), once, in the constructor.
 * The constructor also hands the two callbacks to the buttons and keeps pointers to those buttons
 * for the accessors. paintEvent fills the rounded background behind them. The colours of the
 * background and the icon are looked up from the theme when needed rather than stored, so they can
 * follow a switch between light and dark.
 */
#include "ui/panes/BannersDeniedNudge.h"

#include "ui/kit/Layout.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>
#include <QPainter>

namespace nimbrel {

QString BannersDeniedNudge::title(bool noStyle)
{
    return noStyle ? tr("Banners are set not to show") : tr("Banners are turned off");
}

// The last word of each hint keeps to the line before it.
QString BannersDeniedNudge::message(bool noStyle)
{
    if (noStyle)
        return tr("The desktop is set to show no Nimbrel banners, so your phone's notifications appear here but "
                  "never pop up on this computer.  To show them, open the desktop's notification settings and let "
                  "Nimbrel show\u00a0pop-ups.");
    return tr("The desktop isn't allowing Nimbrel banners, so your phone's notifications appear here but never pop "
              "up on this computer.  To turn them on, open the desktop's notification settings and allow "
              "notifications from\u00a0Nimbrel.");
}

BannersDeniedNudge::BannersDeniedNudge(Theme& theme, bool noStyle, std::function<void()> openSettings,
                                       std::function<void()> dismiss, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    using namespace layout;
    // A callable rather than a colour, so the icon asks the theme again whenever the follow
    // callback runs.
    const auto orange = [&theme] { return status_colors::orange(theme.isDark()); };
    // With an empty openSettings a zero gap takes the button's place and into() is not reached, so
    // settings_ stays null and settingsButton() returns null.
    Item settings = openSettings
        ? Item(row({.top = 2},
                   actionButton(tr("Open Notification Settings"), true, std::move(openSettings))
                       .tooltip(tr("Opens the desktop's notification settings"))
                       .into(settings_),
                   spacer()))
        : gap(0);
    build(theme,
          row({.spacing = 10, .horizontal = 10, .vertical = 8, .align = Qt::AlignTop},
              column({.top = 1},
                     symbol(QStringLiteral("bell.slash.fill"), 11).follow([orange](SymbolView* view) {
                         view->setColour(orange());
                     }),
                     spacer()),
              column({.spacing = 3},
                     text(title(noStyle), {11, QFont::DemiBold}),
                     text(message(noStyle), style::caption, ColourRole::secondary).lines(100),
                     std::move(settings))
                  .stretch(1),
              gap(4),
              iconButton({.symbol = QStringLiteral("xmark"), .points = 10, .role = ColourRole::muted, .box = {16, 16}},
                         tr("Dismiss"), std::move(dismiss))
                  .align(Qt::AlignTop)
                  .into(dismiss_)),
          this);
}

void BannersDeniedNudge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = look().palette.dark;
    QColor fill = status_colors::orange(dark);
    fill.setAlphaF(dark ? 0.14 : 0.09);
    QColor edge = status_colors::orange(dark);
    edge.setAlphaF(dark ? 0.32 : 0.24);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // The half-pixel inset keeps the 1-pixel edge inside the widget: at 300 wide the outline runs
    // from 0.5 to 299.5 and its stroke covers 0 to 300.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace nimbrel
