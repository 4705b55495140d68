#pragma once

#include <QFont>

namespace nimbrel {

// The kit's typed text styles: size in points (logical pixels, fractional
// where a size is scaled) and weight. Colours are the caller's role; the
// face is Inter where installed.
struct TextStyle {
    qreal points = 13;
    QFont::Weight weight = QFont::Normal;

    QFont font() const;
    // A symbol beside the text is drawn on whole pixels.
    int symbolPoints() const { return qRound(points); }
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

namespace style {
inline constexpr TextStyle paneTitle {12, QFont::DemiBold};   // pane headers, empty-state titles
inline constexpr TextStyle cueTitle {11, QFont::DemiBold};
inline constexpr TextStyle caption {10, QFont::Normal};       // messages, subtitles
inline constexpr TextStyle toast {10, QFont::Medium};
inline constexpr TextStyle control {10, QFont::DemiBold};     // button titles, toast actions
inline constexpr TextStyle body {12, QFont::Normal};
} // namespace style

// "Inter" when the font is installed, else the desktop's face.
QString interfaceFamily();

} // namespace nimbrel
