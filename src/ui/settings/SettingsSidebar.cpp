/*
 * Draws the settings window's column of tabs and turns clicks and arrow keys into tab choices.
 * Both routes end in the `choose_` callback, which the sidebar's owner supplies; the sidebar does
 * not move its own highlight there. The owner answers with setSelection, which marks the matching
 * row and unmarks the others. Rows take their colours from the theme's look and one settings flag,
 * and paint their tile and highlight from kept drawings.
 */
#include "ui/settings/SettingsSidebar.h"

#include "base/Observation.h"
#include "base/ObservedSettings.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/SingleLineText.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextStyle.h"
#include "ui/kit/Theme.h"
#include "ui/settings/SettingsText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nimbrel {

namespace {

constexpr int tileSide = 20;

// The window's body text, bolder on the selected tab.
QFont titleFont(bool selected)
{
    return TextStyle {settings_text::title.points, selected ? QFont::DemiBold : QFont::Normal}.font();
}

} // namespace

AppColor settingsTileFill(const AppColor& base)
{
    return base.mixed(AppColor::grey(0.4), 0.15);
}

SettingsSidebarRow::SettingsSidebarRow(Theme& theme, ObservedSettings& settings, SettingsTab tab, QWidget* parent)
    : KitButton(theme, settingsTabTitle(tab), parent)
    , settings_(settings)
    , tab_(tab)
{
    setToolTip(settingsTabTitle(tab));
    setFocusPolicy(Qt::ClickFocus); // the selected row alone is a Tab stop
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The flag is copied into `useAccent_` for tileFill to use, and an unset flag counts as false.
    // The repaint is requested here because the tile's colour depends on it.
    bind(this, [this] {
        useAccent_ = settings_.flag(appearance_keys::useAccentForIcons()).value_or(false);
        update();
    });
    // The same symbol, size and pixel ratio that paintEvent asks for later.
    symbols::prepare(settingsTabSymbol(tab), 11, devicePixelRatioF());
}

void SettingsSidebarRow::setSelected(bool selected)
{
    // setSelection calls this on every row, so a change of tab repaints only the row that loses
    // the highlight and the one that gains it.
    if (selected == selected_)
        return;
    selected_ = selected;
    setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    update();
}

AppColor SettingsSidebarRow::tileFill() const
{
    return settingsTileFill(useAccent_ ? AppColor::fromQColor(look().accent) : settingsTabColour(tab_));
}

QSize SettingsSidebarRow::sizeHint() const
{
    // 30 high, which leaves 5 above and below the tile. The height is fixed by the size policy,
    // while the width may grow.
    return {194, tileSide + 10};
}

void SettingsSidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = look().palette.dark;
    const QRectF area = rect();
    if (selected_) {
        QColor highlight = look().accent;
        highlight.setAlphaF(dark ? 0.2 : 0.13);
        // The key names the colour, and size and pixel ratio go beside it. Anything else the
        // painting came to depend on would have to join the key, or an outdated drawing could be
        // shown.
        painter.drawPixmap(0, 0, keptDrawing(QStringLiteral("settingsHighlight ") + colourKey(highlight),
                                             size(), devicePixelRatioF(), [&](QPainter& face) {
            QPainterPath shape;
            shape.addRoundedRect(area, 7, 7);
            face.fillPath(shape, highlight);
        }));
    }
    const QRectF tile(8, (height() - tileSide) / 2.0, tileSide, tileSide);
    const QColor fill = tileFill().toQColor();
    const QString symbol = settingsTabSymbol(tab_);
    // The tile with its symbol is one drawing per colour, kept.
    painter.drawPixmap(tile.topLeft(), keptDrawing(QStringLiteral("settingsTile ") + colourKey(fill) + u' ' + symbol,
                                                   QSize(tileSide, tileSide), devicePixelRatioF(), [&](QPainter& face) {
        const QRectF square(0, 0, tileSide, tileSide);
        QPainterPath tileShape;
        tileShape.addRoundedRect(square, 5, 5);
        face.fillPath(tileShape, fill);
        const QPixmap picture = symbols::pixmap(symbol, Qt::white, 11, devicePixelRatioF());
        // The pixmap's size is in device pixels; divided by its ratio it fits the tile's
        // coordinates. A picture 22 pixels wide at ratio 2 counts as 11 and starts at 10 - 5.5 =
        // 4.5.
        const QSizeF symbolSize = QSizeF(picture.size()) / picture.devicePixelRatio();
        face.drawPixmap(QPointF(square.center().x() - symbolSize.width() / 2,
                                square.center().y() - symbolSize.height() / 2),
                        picture);
    }));
    painter.setPen(dark ? QColor(Qt::white) : greyOf(0.13));
    const QFont font = titleFont(selected_);
    // Selecting or deselecting changes the weight, and so the font, which is when the title has to
    // be shaped again. Its colour comes from the pen and needs no new layout.
    if (!title_ || title_->font() != font)
        title_ = layOutLine(settingsTabTitle(tab_), font, this);
    // The tile ends at 28, so the title starts at 37 and stops 8 short of the right edge: in a row
    // 194 wide it gets 149.
    drawLeftAlignedLine(painter, QRectF(tile.right() + 9, 0, width() - tile.right() - 17, height()), *title_);
    if (showsFocusRing())
        paintFocusRing(painter, area.adjusted(1, 1, -1, -1), 7);
}

void SettingsSidebarRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Q_EMIT stepRequested(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    KitButton::keyPressEvent(event);
}

SettingsSidebar::SettingsSidebar(Theme& theme, ObservedSettings& settings, std::function<void(SettingsTab)> choose,
                                 QWidget* parent)
    : ThemedWidget(theme, parent)
    , choose_(std::move(choose))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 14, 10, 0);
    column->setSpacing(2);
    // The rows are stored in the order of the enum's values, which lets row() use the tab's value
    // as an index.
    for (SettingsTab tab : allSettingsTabs) {
        auto* row = new SettingsSidebarRow(theme, settings, tab, this);
        row->onClick([this, tab] { choose_(tab); });
        connect(row, &SettingsSidebarRow::stepRequested, this, &SettingsSidebar::step);
        column->addWidget(row);
        rows_.push_back(row);
    }
    column->addStretch();
    // Matches the initial `selection_`, so there is a highlighted row and a Tab stop before
    // setSelection is first called.
    rows_.front()->setSelected(true);
    // Where its fill hides the window's background, Qt leaves that part of the background unpainted.
    bind(this, [this, &theme] { setAttribute(Qt::WA_OpaquePaintEvent, fill(lookOf(theme)).alpha() == 255); });
}

void SettingsSidebar::setSelection(SettingsTab tab)
{
    selection_ = tab;
    for (SettingsSidebarRow* row : rows_)
        row->setSelected(row->tab() == tab);
}

SettingsSidebarRow* SettingsSidebar::row(SettingsTab tab) const
{
    return rows_.at(std::size_t(tab));
}

void SettingsSidebar::step(int by)
{
    // Counts from the selected tab, not from the row that sent the signal, and does not wrap: Up
    // on the first tab gives -1 and Down on the last gives 5, and both are ignored.
    const int next = int(selection_) + by;
    if (next < 0 || next >= int(rows_.size()))
        return;
    const auto tab = SettingsTab(next);
    choose_(tab);
    row(tab)->setFocus(Qt::TabFocusReason);
}

QColor SettingsSidebar::fill(const Look& look)
{
    const bool dark = look.palette.dark;
    // An active gradient takes precedence over dark and light. The constructor derives the opaque
    // attribute from this same colour, so painting another one here could leave stale pixels
    // behind a translucent fill.
    return look.gradientActive ? materialColour(dark)
           : dark              ? greyOf(0.105)
                               : AppColor::clamped(0.925, 0.927, 0.933).toQColor();
}

void SettingsSidebar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), fill(look()));
}

} // namespace nimbrel
