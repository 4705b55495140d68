/*
 * Draws a tab segment as a centred run of symbol, title and optional badge. show() is the way in
 * for changes: it stores the selection and badge, then asks for layout and paint. sizeHint()
 * measures the title at full size, while paintEvent works with the width it was really given and
 * takes its fitted title from texts(). That result is kept in texts_ and reused until the width or
 * badge changes, so a hover or selection repaint measures nothing again.
 */
#include "ui/menubar/PanelTabBar.h"

#include "ui/kit/AccessibleText.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

namespace {
constexpr TextStyle titleStyle {10, QFont::Normal};
constexpr TextStyle badgeStyle {9, QFont::DemiBold};
constexpr int symbolPoints = 10;
constexpr int spacing = 4;
constexpr qreal radius = 8;
} // namespace

QString PanelTabSegment::title(MenuBarTab tab)
{
    switch (tab) {
    case MenuBarTab::notifications: return tr("Notifications");
    case MenuBarTab::messages: return tr("Messages");
    // Leaves the switch for the return below it, so every path returns a value.
    case MenuBarTab::calls: break;
    }
    return tr("Calls");
}

QString PanelTabSegment::symbol(MenuBarTab tab)
{
    switch (tab) {
    case MenuBarTab::notifications: return QStringLiteral("bell");
    case MenuBarTab::messages: return QStringLiteral("message");
    case MenuBarTab::calls: break;
    }
    return QStringLiteral("phone");
}

PanelTabSegment::PanelTabSegment(Theme& theme, MenuBarTab tab, QWidget* parent)
    : KitButton(theme, title(tab), parent)
    , tab_(tab)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PanelTabSegment::show(bool selected, const std::optional<QString>& badge)
{
    if (selected == selected_ && badge == badge_)
        return;
    selected_ = selected;
    badge_ = badge;
    // The badge is part of the spoken name, as in "Messages, 3".
    setAccessibleNameIfNew(this, badge_ ? title(tab_) + QStringLiteral(", ") + *badge_ : title(tab_));
    updateGeometry();
    update();
}

QSize PanelTabSegment::sizeHint() const
{
    const QFont font = titleStyle.font();
    int width = symbolPoints + spacing + titleAdvance_.of(PanelTabSegment::title(tab_), font) + 16;
    if (badge_)
        width += spacing + badgeAdvance_.of(*badge_, badgeStyle.font()) + 10;
    return {width, QFontMetrics(font).height() + 10};
}

QSize PanelTabSegment::minimumSizeHint() const
{
    // Room for the symbol and its margins only, 26 wide; the title is expected to shrink or be
    // cut.
    return {symbolPoints + 16, sizeHint().height()};
}

// The kept width starts at -1, which no widget has, so the first call measures. The reference
// points at texts_ and changes with the next measuring.
const PanelTabSegment::Texts& PanelTabSegment::texts()
{
    if (texts_.width == width() && texts_.badge == badge_)
        return texts_;
    Texts made {.width = width(), .badge = badge_, .titleFont = titleStyle.font()};
    const QFontMetricsF badgeMetrics(badgeStyle.font());
    // Measured as they are drawn, shaped once for both.
    made.badgeWidth = badge_ ? badgeLine_.size(*badge_, badgeStyle.font()).width() + 10 : 0;
    // At a width of 120 with no badge, 120 - 12 - 10 - 4 leaves 94 for the title.
    const qreal room = width() - 12 - symbolPoints - spacing - (badge_ ? spacing + made.badgeWidth : 0);
    // The title shrinks to 0.7 of its size before it is cut.
    made.title = title(tab_);
    made.titleWidth = titleLine_.size(made.title, made.titleFont).width();
    if (made.titleWidth > room) {
        // With 94 of room, a title 110 wide is scaled by about 0.85 and fits; one 200 wide would
        // need 0.47, stops at 0.7 and is cut with an ellipsis.
        const qreal scale = std::max(0.7, room / made.titleWidth);
        made.titleFont.setPointSizeF(made.titleFont.pointSizeF() * scale);
        // Measured again, since glyph widths need not shrink exactly with the point size.
        made.titleWidth = std::min(room, titleLine_.size(made.title, made.titleFont).width());
        // The half unit keeps rounding from cutting a title that just fits.
        made.title = QFontMetricsF(made.titleFont).elidedText(made.title, Qt::ElideRight, made.titleWidth + 0.5);
    }
    made.badgeHeight = badgeMetrics.height();
    texts_ = std::move(made);
    return texts_;
}

void PanelTabSegment::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = look().accent;
    const QColor onAccent = look().onAccent;
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(face, radius, radius);
    } else if (underMouse() && isEnabled()) {
        QColor wash = look().palette.primaryText();
        wash.setAlphaF(0.06f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(face, radius, radius);
    }
    const QColor ink = selected_ ? onAccent : look().palette.primaryText();
    const Texts& shown = texts();
    const qreal total = symbolPoints + spacing + shown.titleWidth + (badge_ ? spacing + shown.badgeWidth : 0);
    // A title that fills its room makes the total the width less 12, which centres at exactly 6;
    // the max holds that margin when the parts need more.
    qreal x = std::max(6.0, (width() - total) / 2);
    const qreal middle = height() / 2.0;
    painter.drawPixmap(QPointF(x, middle - symbolPoints / 2.0),
                       symbols::pixmap(symbol(tab_), ink, symbolPoints, devicePixelRatioF()));
    x += symbolPoints + spacing;
    painter.setPen(ink);
    titleLine_.draw(painter, QRectF(x, 0, shown.titleWidth + 1, height()), shown.title, shown.titleFont, false);
    x += shown.titleWidth + spacing;
    if (badge_) {
        const QRectF capsule(x, middle - shown.badgeHeight / 2 - 1, shown.badgeWidth, shown.badgeHeight + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected_ ? onAccent : accent);
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setPen(selected_ ? accent : onAccent);
        badgeLine_.draw(painter, capsule, *badge_, badgeStyle.font(), true);
    }
    // Painted last so that the fill doesn't cover it.
    if (showsFocusRing())
        paintFocusRing(painter, face, radius);
}

} // namespace nimbrel
