/*
 * Sizes, centres and paints the frame around a pairing card's content. The content sits in an
 * inner widget that the card positions by hand, on every resize and layout request, and the card
 * paints the panel behind it.
 */
#include "ui/pairing/PairingCard.h"

#include "ui/kit/ConsolePanel.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace nimbrel {

// The layout reparents `content` into the panel, so the card owns it from here on.
PairingCard::PairingCard(Theme& theme, int maxWidth, QWidget* content, QWidget* parent)
    : ThemedWidget(theme, parent)
    , panel_(new QWidget(this))
    , maxWidth_(maxWidth)
{
    auto* inside = new QVBoxLayout(panel_);
    inside->setContentsMargins(padding, padding, padding, padding);
    inside->setSpacing(0);
    inside->addWidget(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QRect PairingCard::panelRect() const
{
    return panel_->geometry();
}

QSize PairingCard::sizeHint() const
{
    const int width = std::min(maxWidth_, panel_->sizeHint().width());
    return {width + 2 * shadowRoom, panel_->heightForWidth(width) + 2 * shadowRoom};
}

QSize PairingCard::minimumSizeHint() const
{
    const QSize least = panel_->minimumSizeHint();
    return {least.width() + 2 * shadowRoom, least.height() + 2 * shadowRoom};
}

// With maxWidth 360, a card 500 wide gives a panel 360 wide at x 70, and one 300 wide gives 276 at
// x 12. Below 24 points the size stops at 0 and does not go negative. The update is needed because
// the card, not the panel widget, draws the frame.
void PairingCard::place()
{
    const int width = std::clamp(this->width() - 2 * shadowRoom, 0, maxWidth_);
    const int wanted = panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
    const int height = std::min(wanted, std::max(0, this->height() - 2 * shadowRoom));
    panel_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
    update();
}

void PairingCard::resizeEvent(QResizeEvent* event)
{
    ThemedWidget::resizeEvent(event);
    place();
}

bool PairingCard::event(QEvent* event)
{
    // The content asked for another size: a text grew, a row came or went.
    if (event->type() == QEvent::LayoutRequest)
        place();
    return ThemedWidget::event(event);
}

void PairingCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintConsolePanel(painter, QRectF(panelRect()), look().palette, look().gradientActive, true);
}

QWidget* makePairingCard(Theme& theme, int maxWidth, layout::Item rows)
{
    return new PairingCard(theme, maxWidth, layout::build(theme, std::move(rows)));
}

// Takes the colour as a function so that the binding can ask for it again when the scheme changes.
layout::View<SymbolView> statusMark(const QString& symbol, int points, QColor (*colour)(bool isDark))
{
    return layout::symbol(symbol, points).modify([colour](SymbolView* mark) {
        bind(mark, [mark, colour] { mark->setColour(colour(mark->theme().isDark())); });
    });
}

} // namespace nimbrel
