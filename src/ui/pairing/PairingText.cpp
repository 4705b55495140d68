#include "ui/pairing/PairingText.h"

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

layout::View<QWidget> holding(layout::Item content)
{
    return layout::View<QWidget>([content = std::move(content)](Theme& theme) { return layout::build(theme, content); });
}

} // namespace nimbrel::pairing_text
