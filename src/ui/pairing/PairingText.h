#pragma once

#include "ui/kit/Layout.h"

// The texts of the pairing screens: titles in the primary colour, the lines
// under them in the secondary one, both wrapped onto as many lines as they
// need and centred unless said otherwise.
namespace nimbrel::pairing_text {

inline constexpr int wrapped = 40; // lines: enough for any text at the narrowest card

layout::View<TextLabel> title(const QString& text, TextStyle style = {13, QFont::DemiBold});
layout::View<TextLabel> detail(const QString& text, TextStyle style = {10, QFont::Normal});
// Left-aligned, for rows that read from the leading edge.
layout::View<TextLabel> leadingText(const QString& text, TextStyle style, ColourRole role);

// A wrapped text at most `maxWidth` wide, centred in a wider room.
layout::Item narrowed(layout::View<TextLabel> label, int maxWidth);

// `block` as wide as the room allows up to `maxWidth`, in the middle of the
// room both ways, `margins` from its edges.
QWidget* centred(QWidget* block, int maxWidth, QMargins margins);

} // namespace nimbrel::pairing_text
