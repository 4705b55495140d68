#include "ui/menubar/PanelRowFrame.h"

#include "ui/kit/ConsoleBlocks.h"

#include <QPainter>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
constexpr int horizontalPadding = 18;
constexpr int verticalPadding = 9;
constexpr int lineInset = 9; // from the frame's edge to where the divider's own indent starts
} // namespace

PanelRowFrame::PanelRowFrame(Theme& theme, QWidget* row, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    auto* padded = new QVBoxLayout(this);
    padded->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding + 1);
    padded->addWidget(row);
}

void PanelRowFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int left = lineInset + RowDivider::indent;
    painter.fillRect(QRect(left, height() - 1, std::max(0, width() - left), 1), look().palette.hairline());
}

} // namespace nimbrel
