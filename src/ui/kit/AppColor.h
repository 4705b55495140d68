#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QString>
#include <QStringView>

namespace nimbrel {

// An sRGB colour without alpha. Every way of making one clamps each component
// into 0...1 and turns a non-finite one into 0, so a colour read from a broken
// settings file can never carry a NaN into a drawing.
struct AppColor {
    double r = 0;
    double g = 0;
    double b = 0;

    struct Hsv {
        double hue = 0;        // degrees
        double saturation = 0;
        double value = 0;
    };

    static AppColor clamped(double r, double g, double b);
    static AppColor grey(double level) { return clamped(level, level, level); }
    // "#1E90FF", "1e90ff": after an optional "#", exactly six characters, an
    // optional sign and hexadecimal digits (so "+1E90F" is 0x01E90F); no "0x",
    // no inner space. Anything else is black.
    static AppColor fromHex(QStringView text);
    static AppColor fromQColor(const QColor& color);

    // "#RRGGBB" in upper case.
    QString hexString() const;
    QColor toQColor(double opacity = 1.0) const;

    // Moved toward `other` by `amount`, clamped into 0...1.
    AppColor mixed(const AppColor& other, double amount) const;
    Hsv hsv() const;
    // The accessibility formula's relative luminance, 0...1.
    double relativeLuminance() const;
    // A variant readable on the app's surfaces in the given scheme.
    AppColor contrastRaised(bool isDark) const;

    friend bool operator==(const AppColor&, const AppColor&) = default;
};

// (lighter + 0.05) / (darker + 0.05), 1...21.
double contrastRatio(double luminanceA, double luminanceB);

size_t qHash(const AppColor& color, size_t seed = 0);

} // namespace nimbrel
