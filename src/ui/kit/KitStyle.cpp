/*
 * Draws menus, tooltips and scroll bars in place of the desktop's style and hands the rest to
 * QProxyStyle. sizeFromContents reserves a menu row's width from the same column constants that
 * drawControl later spends, so the two must change together. polish prepares menus and tips for
 * painting: a window that can be clear at the corners, and the tip's palette. For scroll bars,
 * drawing, part geometry and metrics all come from kit_scroll_bar.
 */
#include "ui/kit/KitStyle.h"

#include "ui/kit/Compositor.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/KitScrollBar.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/TextStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace nimbrel {

namespace {
constexpr int rowHeight = 22;
constexpr int separatorHeight = 9;
constexpr int rowInset = 5;       // the lit row's gap to the menu's sides
constexpr int checkColumn = 22;   // check marks, before the titles
constexpr int trailingPad = 12;
constexpr int shortcutGap = 28;
constexpr int chevronColumn = 14;
constexpr int tipPadding = 4;
constexpr qreal cornerRadius = 6;
constexpr TextStyle tipText {11, QFont::Normal};

bool darkOf(const QPalette& palette)
{
    return SystemAppearance::isDarkPalette(palette);
}

// The points are fractions of the box, so the mark scales with it: in a menu row's 12-pixel box
// the low corner falls at (5.04, 9.12).
void drawCheckMark(QPainter& painter, const QRectF& box, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const auto at = [&box](qreal x, qreal y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
    const QPointF mark[] = {at(0.2, 0.55), at(0.42, 0.76), at(0.8, 0.28)};
    painter.drawPolyline(mark, 3);
    painter.restore();
}

// The tip lies at -d from the centre and both ends at d: with d = 1.5 the tip is on the left, with
// -1.5 on the right.
void drawChevron(QPainter& painter, const QPointF& centre, bool pointsLeft, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal d = pointsLeft ? 1.5 : -1.5;
    const QPointF arrow[] = {centre + QPointF(d, -3.5), centre + QPointF(-d, 0), centre + QPointF(d, 3.5)};
    painter.drawPolyline(arrow, 3);
    painter.restore();
}

void fillSurface(QPainter& painter, const QRect& area, bool dark, bool rounded)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the 1-wide pen covers whole pixels: an area 100 wide gets its edge at 0.5
    // and 99.5.
    const QRectF edge = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = rounded ? cornerRadius : 0;
    // Source mode replaces what is there, so the fill really clears the corners; under SourceOver
    // a transparent fill would change nothing.
    if (rounded)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, rounded ? QColor(Qt::transparent) : KitStyle::menuSurface(dark));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(KitStyle::menuEdge(dark), 1));
    painter.setBrush(KitStyle::menuSurface(dark));
    painter.drawRoundedRect(edge, radius, radius);
    painter.restore();
}
} // namespace

// Asked once, so polish and fillSurface agree on the shape for as long as the style lives.
KitStyle::KitStyle()
    : rounded_(compositorActive())
{
}

QColor KitStyle::menuSurface(bool dark)
{
    return dark ? greyOf(0.16) : ConsolePalette {false}.panelSurface();
}

QColor KitStyle::menuEdge(bool dark)
{
    return dark ? whiteAt(0.14) : blackAt(0.14);
}

void KitStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    const bool menu = qobject_cast<QMenu*>(widget) != nullptr;
    // QTipLabel is private to Qt, so there is no class to cast to and the name is matched instead.
    const bool tip = widget->inherits("QTipLabel");
    // The transparent pixels fillSurface writes at the corners need a window with an alpha
    // channel.
    if ((menu || tip) && rounded_)
        widget->setAttribute(Qt::WA_TranslucentBackground);
    if (tip) {
        // The tip's palette is Qt's own copy, taken once; the scheme is the program's now.
        const ConsolePalette kit {darkOf(QApplication::palette())};
        QPalette palette = widget->palette();
        palette.setColor(QPalette::ToolTipBase, menuSurface(kit.dark));
        palette.setColor(QPalette::ToolTipText, kit.primaryText());
        widget->setPalette(palette);
    }
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenu:
        fillSurface(*painter, option->rect, darkOf(option->palette), rounded_);
        return;
    case PE_FrameMenu:
        return; // drawn with the surface
    case PE_PanelTipLabel:
        // In the program's scheme, as polish gave the tip its text colour.
        fillSurface(*painter, option->rect, darkOf(QApplication::palette()), rounded_);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void KitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    if (element == CE_MenuEmptyArea)
        return; // the surface is already there
    // Null when the option is of another type; such calls go to the base style.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || item == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool dark = darkOf(item->palette);
    const ConsolePalette kit {dark};
    const QRect row = item->rect;
    // Paired with a restore on both ways out: the separator's early return and the end of the row.
    painter->save();
    painter->setFont(item->font);

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = row.center().y();
        painter->fillRect(QRect(row.left() + rowInset + 5, y, row.width() - 2 * (rowInset + 5), 1),
                          dark ? whiteAt(0.12) : blackAt(0.10));
        painter->restore();
        return;
    }

    const bool enabled = item->state & State_Enabled;
    // A disabled row stays unlit even when selected, so muted ink is not drawn on the accent.
    const bool lit = enabled && (item->state & State_Selected);
    if (lit) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // A lit row takes fill and ink from the Active group, so it looks the same whatever group
        // the palette is set to.
        painter->setBrush(item->palette.color(QPalette::Active, QPalette::Highlight));
        painter->drawRoundedRect(QRectF(row).adjusted(rowInset, 1, -rowInset, -1), 4, 4);
    }
    const QColor ink = lit ? item->palette.color(QPalette::Active, QPalette::HighlightedText)
        : enabled          ? kit.primaryText()
                           : kit.mutedSymbol();
    const QColor quiet = lit ? ink : enabled ? kit.secondaryText() : kit.mutedSymbol();
    const Qt::LayoutDirection direction = item->direction;

    // x counts from the left whatever the direction; visualRect mirrors each finished box within
    // the row for right-to-left menus.
    int x = row.left() + rowInset + 4;
    // Unchecked rows keep the column too, so titles line up: x goes from 9 to 22 with or without a
    // mark.
    if (item->menuHasCheckableItems || item->checkType != QStyleOptionMenuItem::NotCheckable) {
        if (item->checked) {
            const QRect box(x, row.center().y() - 6, 12, 12);
            drawCheckMark(*painter, visualRect(direction, row, box), ink);
        }
        x = row.left() + checkColumn;
    }
    if (item->maxIconWidth > 0 && !item->icon.isNull()) {
        // A row 22 high holds an icon of at most 18, which leaves 2 above and below.
        const int side = std::min(item->maxIconWidth, row.height() - 4);
        const QRect box(x, row.center().y() - side / 2, side, side);
        const QPixmap picture = item->icon.pixmap(QSize(side, side), painter->device()->devicePixelRatioF(),
                                                  enabled ? QIcon::Normal : QIcon::Disabled);
        painter->drawPixmap(visualRect(direction, row, box), picture);
    }
    // A row without an icon steps over the column as well, to keep its title in line with the
    // others.
    if (item->maxIconWidth > 0)
        x += item->maxIconWidth + 6;

    QString title = item->text;
    QString shortcut;
    // The first tab parts title from shortcut; a text without one is all title.
    if (const qsizetype tab = title.indexOf(u'\t'); tab >= 0) {
        shortcut = title.mid(tab + 1);
        title.truncate(tab);
    }
    // QRect::right() is the last pixel inside: in a row 200 wide from 0 it is 199, so the text
    // ends at 187, or at 173 before a chevron.
    const int right = row.right() - trailingPad - (item->menuItemType == QStyleOptionMenuItem::SubMenu ? chevronColumn : 0);
    const int mnemonic = styleHint(SH_UnderlineShortcut, item, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | mnemonic;
    const QRect titleBox(x, row.top(), std::max(0, right - x - (shortcut.isEmpty() ? 0 : item->reservedShortcutWidth)),
                         row.height());
    painter->setPen(ink);
    // A right-to-left title reads in its own direction and sits at the right, as QLabel sets it.
    const bool rightToLeft = title.isRightToLeft();
    // The painter's direction orders mixed text, and AlignAbsolute keeps it from swapping left and
    // right. The inner save stops that direction from reaching the shortcut.
    painter->save();
    painter->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter->drawText(visualRect(direction, row, titleBox),
                      flags | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft), title);
    painter->restore();
    if (!shortcut.isEmpty()) {
        painter->setPen(quiet);
        const QRect keys(right - item->reservedShortcutWidth, row.top(), item->reservedShortcutWidth, row.height());
        painter->drawText(visualRect(direction, row, keys), Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine,
                          shortcut);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // In a row 200 wide from 0 the box starts at 177 and the arrow is centred on 184, clear of
        // the title's limit at 173.
        const QRect arrow(row.right() - trailingPad - chevronColumn + 4, row.top(), chevronColumn, row.height());
        const QRect placed = visualRect(direction, row, arrow);
        drawChevron(*painter, QRectF(placed).center(), direction == Qt::RightToLeft, quiet);
    }
    painter->restore();
}

// Adds the columns around the measured text: a plain title 100 wide needs 9 + 100 + 12 = 121, with
// a shortcut 149, with a submenu 135.
QSize KitStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                 const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || item == nullptr)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return {size.width(), separatorHeight};
    int width = (item->menuHasCheckableItems ? checkColumn : rowInset + 4) + size.width() + trailingPad;
    if (item->maxIconWidth > 0)
        width += item->maxIconWidth + 6;
    if (item->text.contains(u'\t'))
        width += shortcutGap;
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += chevronColumn;
    // 22 is the floor; a font 18 high gets a row of 24.
    return {width, std::max(rowHeight, QFontMetrics(item->font).height() + 6)};
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    // Sliders come with the same option type, so the control has to be checked as well.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar) {
        kit_scroll_bar::draw(*painter, *bar, *this);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                               const QWidget* widget) const
{
    // Qt also finds the part under the mouse with these rectangles, so they must match what draw
    // paints.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar)
        return kit_scroll_bar::partRect(*bar, part, *this);
    return QProxyStyle::subControlRect(control, option, part, widget);
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent: return kit_scroll_bar::extent;
    case PM_ScrollBarSliderMin: return kit_scroll_bar::minimumThumb;
    // Keeps the rows off the edge line that fillSurface draws.
    case PM_MenuPanelWidth: return 1;
    case PM_MenuHMargin: return 0;
    case PM_MenuVMargin: return 4;
    case PM_SubMenuOverlap: return -2;
    case PM_ToolTipLabelFrameWidth: return tipPadding;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    switch (hint) {
    // Fully opaque: a lower value would fade the tip's text along with its surface.
    case SH_ToolTipLabel_Opacity: return 255;
    case SH_Menu_FlashTriggeredItem: return 0;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// The application takes ownership of the style. The fonts are set by class name, so they reach
// menus and tips and leave other widgets alone.
void installKitStyle()
{
    QApplication::setStyle(new KitStyle);
    QApplication::setFont(style::body.font(), "QMenu");
    QApplication::setFont(tipText.font(), "QTipLabel");
}

} // namespace nimbrel
