/*
 * Sets content on a painted panel: the layout's margins are shadow room plus padding, while
 * painting leaves out the shadow room alone, so the padding shows as panel surface.
 */
#include "ui/kit/PanelFrame.h"

#include "ui/kit/ConsolePanel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace nimbrel {

PanelFrame::PanelFrame(Theme& theme, QWidget* content, QMargins padding, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(shadowMargins() + padding);
    box->setSpacing(0);
    box->addWidget(content);
}

void PanelFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintConsolePanel(painter, panelRect(), look().palette, look().gradientActive, true);
}

} // namespace nimbrel
