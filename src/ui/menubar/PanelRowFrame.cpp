/*
 * Wraps a feed row in fixed margins and paints the hairline along its bottom pixel row, through a
 * static painter that rows doing their own padding can share.
 */
#include "ui/menubar/PanelRowFrame.h"

#include "ui/kit/ConsoleBlocks.h"

#include <QPainter>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
constexpr int lineInset = 9; // from the frame's edge to where the divider's own indent starts
} // namespace

PanelRowFrame::PanelRowFrame(Theme& theme, QWidget* row, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    auto* padded = new QVBoxLayout(this);
    padded->setContentsMargins(padding);
    padded->addWidget(row);
}

void PanelRowFrame::paintDivider(QPainter& painter, const QWidget& row, const QColor& hairline)
{
    const int left = lineInset + RowDivider::indent;
    // A row narrower than the inset gets an empty line, not a negative width.
    painter.fillRect(QRect(left, row.height() - 1, std::max(0, row.width() - left), 1), hairline);
}

void PanelRowFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDivider(painter, *this, look().palette.hairline());
}

} // namespace nimbrel
