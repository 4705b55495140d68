#include "ui/settings/SettingsRows.h"

#include "base/Observation.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/TextLabel.h"
#include "ui/settings/SettingsText.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nimbrel {

namespace {

// Settings texts wrap onto as many lines as they take.
constexpr int wrapsTo = 100;

constexpr qreal cornerRadius = 10;
// The drawing of a card's ends is this tall: its top and bottom corners and a row between them.
constexpr int cornerSlice = 2 * 11 + 1;

QColor dividerColour(bool dark)
{
    return dark ? whiteAt(0.09) : blackAt(0.06);
}

} // namespace

SettingsCard::SettingsCard(Theme& theme, QWidget* parent)
    : ThemedWidget(theme, parent)
{
}

void SettingsCard::paintEvent(QPaintEvent*)
{
    // The card's top and bottom, as wide as it, come from one kept drawing
    // copied as they are; between them its sides are that drawing's middle
    // row stretched and its middle a plain fill. A card as tall as a thousand
    // rows costs what a short one does, and every card of a look and width
    // shares the drawing.
    const bool dark = look().palette.dark;
    const bool material = look().gradientActive;
    const QColor fill = material ? materialColour(dark) : (dark ? greyOf(0.115) : QColor(Qt::white));
    const qreal ratio = devicePixelRatioF();
    const QPixmap ends = keptDrawing(QStringLiteral("settingsCard ") + QString::number(int(dark) | int(material) << 1),
                                     QSize(width(), cornerSlice), ratio, [&](QPainter& drawing) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0.5, 0.5, width() - 1, cornerSlice - 1), cornerRadius, cornerRadius);
        drawing.fillPath(shape, fill);
        drawing.setPen(QPen(dark ? whiteAt(0.07) : blackAt(0.06), 1));
        drawing.drawPath(shape);
    });
    QPainter painter(this);
    const int edge = cornerSlice / 2;
    const int middle = height() - 2 * edge;
    if (middle < 0) {
        painter.drawPixmap(rect(), ends);
        return;
    }
    auto drawSlice = [&](const QRect& target, const QRect& source) {
        painter.drawPixmap(QRectF(target), ends, QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
    };
    drawSlice(QRect(0, 0, width(), edge), QRect(0, 0, width(), edge));
    drawSlice(QRect(0, height() - edge, width(), edge), QRect(0, edge + 1, width(), edge));
    if (middle == 0)
        return;
    drawSlice(QRect(0, edge, edge, middle), QRect(0, edge, edge, 1));
    drawSlice(QRect(width() - edge, edge, edge, middle), QRect(width() - edge, edge, edge, 1));
    painter.fillRect(QRect(edge, edge, width() - 2 * edge, middle), fill); // a stretched pixel would be blended pixel by pixel
}

SettingsRowFrame::SettingsRowFrame(Theme& theme, QMargins padding, int minimumBodyHeight, QWidget* parent)
    : ThemedWidget(theme, parent)
    , padding_(padding)
    , minimumBody_(minimumBodyHeight)
{
    setContentsMargins(padding_);
    setMinimumHeight(minimumBody_);
}

void SettingsRowFrame::setShowsDivider(bool shows)
{
    if (shows == divider_)
        return;
    divider_ = shows;
    const int line = shows ? 1 : 0;
    setContentsMargins(padding_.left(), padding_.top(), padding_.right(), padding_.bottom() + line);
    setMinimumHeight(minimumBody_ + line);
    update();
}

void SettingsRowFrame::paintEvent(QPaintEvent*)
{
    if (!divider_)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(16, height() - 1, width() - 16, 1), dividerColour(look().palette.dark));
}

SettingsRowFrame* enclosingSettingsRow(QWidget* widget)
{
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (auto* row = qobject_cast<SettingsRowFrame*>(at))
            return row;
    }
    return nullptr;
}

namespace settings_rows {

using namespace layout;

View<TextLabel> note(const QString& text)
{
    return layout::text(text, settings_text::note, ColourRole::secondary).lines(wrapsTo).modify([](TextLabel* label) {
        QSizePolicy grows(QSizePolicy::Preferred, QSizePolicy::Minimum);
        grows.setHeightForWidth(true); // as tall as its lines at the width it is given
        label->setSizePolicy(grows);
        label->setSizedByWidth(true);
    });
}

Item section(const std::optional<QString>& header, const std::optional<QString>& footnote, std::vector<Item> rows)
{
    std::vector<Item> parts;
    if (header)
        parts.push_back(text(*header, settings_text::header, ColourRole::primary));
    parts.push_back(widget<SettingsCard>([rows = std::move(rows)](Theme& theme) {
        auto* card = new SettingsCard(theme);
        build(theme, stack(Qt::Vertical, {}, rows), card);
        return card;
    }));
    if (footnote)
        parts.push_back(note(*footnote));
    return stack(Qt::Vertical, {.spacing = 6}, std::move(parts));
}

namespace {

Item frame(QMargins padding, int minimumBody, Shows showsDivider, Item body)
{
    return widget<SettingsRowFrame>([=](Theme& theme) {
        auto* frame = new SettingsRowFrame(theme, padding, minimumBody);
        build(theme, body, frame);
        bind(frame, [frame, showsDivider] { frame->setShowsDivider(showsDivider()); });
        return frame;
    });
}

Item titledRow(const QString& title, std::optional<Item> subtitle, Shows showsDivider, Item control)
{
    std::vector<Item> textBlock;
    if (!title.isEmpty())
        textBlock.push_back(text(title, settings_text::title, ColourRole::primary)); // one line, cut short when long
    if (subtitle)
        textBlock.push_back(std::move(*subtitle));
    std::vector<Item> line;
    // The title and subtitle are one block, as tall as they are, centred beside the control however tall the row.
    if (!textBlock.empty())
        line.push_back(holder(stack(Qt::Vertical, {.spacing = 2}, std::move(textBlock)))
                           .modify([](QWidget* block) { block->setObjectName(QStringLiteral("settingsRowText")); })
                           .align(Qt::AlignVCenter)
                           .stretch(1));
    line.push_back(spacer(8));
    line.push_back(std::move(control).align(Qt::AlignVCenter));
    return frame({16, 8, 16, 8}, 38, std::move(showsDivider), stack(Qt::Horizontal, {.spacing = 8}, std::move(line)));
}

} // namespace

Item row(const QString& title, const std::optional<QString>& subtitle, Shows showsDivider, Item control)
{
    return titledRow(title, subtitle ? std::optional<Item>(note(*subtitle)) : std::nullopt, std::move(showsDivider),
                     std::move(control));
}

Item row(const QString& title, std::function<QString()> subtitle, Shows showsDivider, Item control)
{
    return titledRow(title, Item(note(QString()).text(std::move(subtitle))), std::move(showsDivider), std::move(control));
}

Item contentRow(Shows showsDivider, Item content)
{
    return frame({16, 10, 16, 10}, 0, std::move(showsDivider), column({}, std::move(content)));
}

Item page(std::vector<Item> sections)
{
    sections.push_back(spacer());
    return stack(Qt::Vertical, {.spacing = 18, .horizontal = 20, .vertical = 22}, std::move(sections));
}

} // namespace settings_rows

} // namespace nimbrel
