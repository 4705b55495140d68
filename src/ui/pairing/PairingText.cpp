/*
 * Makes the text labels of the pairing screens and centres widgets under a width limit. Both
 * centring helpers put the widget between two weak stretches, so it grows to its limit first and
 * the stretches share what is left.
 */
#include "ui/pairing/PairingText.h"

#include <QBoxLayout>

namespace nimbrel::pairing_text {

layout::View<TextLabel> title(const QString& text, TextStyle style)
{
    return layout::text(text, style, ColourRole::primary).lines(wrapped).centred();
}

layout::View<TextLabel> detail(const QString& text, TextStyle style)
{
    return layout::text(text, style, ColourRole::secondary).lines(wrapped).centred();
}

layout::View<TextLabel> leadingText(const QString& text, TextStyle style, ColourRole role)
{
    return layout::text(text, style, role).lines(wrapped).modify([](TextLabel* label) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    });
}

layout::Item narrowed(layout::View<TextLabel> label, int maxWidth)
{
    // The label is built when the layout is, as the theme is not known before then; until that
    // time the lambda owns its description.
    return layout::Item([label = std::move(label), maxWidth](QBoxLayout& into, Theme& theme) {
        TextLabel* built = label.build(theme);
        built->setMaximumWidth(maxWidth);
        built->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* across = new QHBoxLayout;
        across->setSpacing(0);
        across->addStretch(1);
        // At 1000 to 1 the label takes nearly all of a narrow room. In one 500 wide with maxWidth
        // 300, the stretches get 100 each.
        across->addWidget(built, 1000);
        across->addStretch(1);
        into.addLayout(across);
    });
}

// Returns a room without a parent that owns `block`. The outer stretches take the spare height, so
// the block keeps to the height it prefers.
QWidget* centred(QWidget* block, int maxWidth, QMargins margins)
{
    auto* room = new QWidget;
    auto* vertical = new QVBoxLayout(room);
    vertical->setContentsMargins(margins);
    vertical->setSpacing(0);
    auto* across = new QHBoxLayout;
    across->setSpacing(0);
    across->addStretch(1);
    across->addWidget(block, 1000);
    across->addStretch(1);
    vertical->addStretch(1);
    vertical->addLayout(across);
    vertical->addStretch(1);
    block->setMaximumWidth(maxWidth);
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return room;
}

} // namespace nimbrel::pairing_text
