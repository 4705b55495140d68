#include "ui/kit/ConsolePane.h"

#include "base/Observation.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace nimbrel {

ConsolePaneHeader::ConsolePaneHeader(Theme& theme, const QString& title, QList<QWidget*> trailing, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    using namespace layout;
    // The paddings (12 at the sides, 9 above, 8 below) hold for a button's
    // shape, not for the room around it that its shadow takes.
    QMargins shadow;
    for (QWidget* widget : trailing) {
        if (qobject_cast<ActionButton*>(widget) != nullptr) {
            const QMargins room = ActionButton::shadowMargins();
            shadow = {0, std::max(shadow.top(), room.top()), widget == trailing.last() ? room.right() : 0,
                      std::max(shadow.bottom(), room.bottom())};
        }
    }
    std::vector<Item> items;
    items.push_back(text(title, style::paneTitle).into(title_));
    items.push_back(spacer(6));
    for (QWidget* widget : trailing)
        items.push_back(Item(widget));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, std::max(0, 9 - shadow.top()), std::max(0, 12 - shadow.right()),
                              std::max(0, 8 - shadow.bottom()) + 1); // the rule is the last point
    outer->setSpacing(0);
    stack(Qt::Horizontal, {.spacing = 6, .align = Qt::AlignVCenter}, std::move(items)).placeIn(*outer, theme);
    // Centred on the buttons' shapes rather than on their shadow room.
    title_->setContentsMargins(0, 0, 0, shadow.bottom() - shadow.top());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ConsolePaneHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), look().palette.hairline());
}

namespace {
// Drawn over the panel's children: the canvas outside the rounded corners and
// the panel's edge, so content is cut off at the rounded edge.
class PanelCorners : public ThemedWidget {
public:
    using ThemedWidget::ThemedWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        if (!look().gradientActive) {
            QPainterPath outside;
            outside.addRect(shape);
            QPainterPath inside;
            inside.addRoundedRect(shape, ConsolePane::radius, ConsolePane::radius);
            painter.fillPath(outside.subtracted(inside), look().palette.canvas());
        }
        QLinearGradient edge(shape.topLeft(), shape.bottomLeft());
        edge.setColorAt(0, look().palette.panelEdgeTop());
        edge.setColorAt(1, look().palette.panelEdgeBottom());
        painter.setPen(QPen(QBrush(edge), 1));
        painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), ConsolePane::radius - 0.5,
                                ConsolePane::radius - 0.5);
    }
};
} // namespace

ConsolePane::ConsolePane(Theme& theme, QWidget* header, QWidget* content, QWidget* parent)
    : ThemedWidget(theme, parent)
    , panel_(new QWidget(this))
{
    auto* stack = new QVBoxLayout(panel_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(header);
    stack->addWidget(content, 1);
    corners_ = new PanelCorners(theme, panel_);
    corners_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bind(this, [this] {
        gradientActive_ = this->theme().gradientActive();
        clipPanel();
    });
}

void ConsolePane::clipPanel()
{
    // Over a gradient no canvas hides the content's corners, so the panel is cut to its shape.
    if (!gradientActive_) {
        panel_->clearMask();
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(panel_->rect()), radius, radius);
    panel_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

QRect ConsolePane::panelRect() const
{
    return {inset, inset, std::max(width() - 2 * inset, 0), std::max(height() - 2 * inset, 0)};
}

void ConsolePane::resizeEvent(QResizeEvent*)
{
    panel_->setGeometry(panelRect());
    corners_->setGeometry(panel_->rect());
    corners_->raise();
    clipPanel();
}

void ConsolePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!look().gradientActive)
        painter.fillRect(rect(), look().palette.canvas());
    // The pane clips the panel's shadow, so none is drawn here.
    paintConsolePanel(painter, QRectF(panelRect()), look().palette, look().gradientActive, false);
}

} // namespace nimbrel
