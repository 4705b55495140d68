/*
 * Makes, mixes and measures sRGB colours. Results of arithmetic end in clamped(), which puts each
 * component through unit(), so the steps before it may leave 0...1. Readability rests on
 * relativeLuminance() and contrastRatio(): contrastRaised() takes a colour apart with hsv(),
 * shifts it in small steps and rebuilds it with fromHsv() until the contrast suffices.
 */
#include "ui/kit/AppColor.h"

#include "base/Text.h"

#include <algorithm>
#include <cmath>

namespace nimbrel {

namespace {
double unit(double component)
{
    // Positive infinity becomes 1, negative infinity and NaN become 0. std::clamp alone would hand
    // a NaN through.
    if (!std::isfinite(component))
        return component > 0 ? 1.0 : 0.0;
    return std::clamp(component, 0.0, 1.0);
}

// Gives nothing for empty text, a lone sign or a foreign character. Length is the caller's
// concern: up to 15 digits fit the result, and fromHex passes six characters.
std::optional<qint64> signedHex(QStringView text)
{
    qsizetype at = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        at = 1;
    }
    if (at == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return negative ? -value : value;
}

// Undoes the sRGB curve, since luminance adds up only in linear light: 0.5 becomes about 0.214.
double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Expects h in 0...360. c is the spread between the largest and smallest component, x the middle
// one and m the lift added to all three. For h = 30, s = 1, v = 1: sector 0.5, x 0.5, m 0, so (1,
// 0.5, 0).
AppColor fromHsv(double h, double s, double v)
{
    const double c = v * s;
    const double sector = h / 60.0;
    const double x = c * (1 - std::abs(sector - 2 * std::trunc(0.5 * sector) - 1));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    return AppColor::clamped(r + m, g + m, b + m);
}
} // namespace

AppColor AppColor::clamped(double r, double g, double b)
{
    return AppColor {unit(r), unit(g), unit(b)};
}

AppColor AppColor::fromHex(QStringView text)
{
    QString digits = text::trimmed(text);
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    if (digits.size() != 6)
        return {};
    // The sign counts among the six characters: "-00001" is -1, whose low three bytes are 255
    // each, so it gives white.
    const auto value = signedHex(digits);
    if (!value)
        return {};
    // Arithmetic shifts: a negative value gives its two's-complement bytes.
    return clamped(((*value >> 16) & 255) / 255.0, ((*value >> 8) & 255) / 255.0, (*value & 255) / 255.0);
}

AppColor AppColor::fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return clamped(rgb.redF(), rgb.greenF(), rgb.blueF());
}

QString AppColor::hexString() const
{
    // Rounds to the nearest byte and pads to two digits: 0.5 gives 127.5, then 128, then "80".
    const auto byte = [](double c) { return QStringLiteral("%1").arg(std::lround(c * 255), 2, 16, QLatin1Char('0')); };
    return (u'#' + byte(r) + byte(g) + byte(b)).toUpper();
}

QColor AppColor::toQColor(double opacity) const
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(unit(opacity)));
}

AppColor AppColor::mixed(const AppColor& other, double amount) const
{
    const double t = unit(std::isnan(amount) ? 0.0 : amount);
    return clamped(r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t);
}

AppColor::Hsv AppColor::hsv() const
{
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    double hue = 0;
    if (delta != 0) {
        if (max == r)
            hue = 60 * std::fmod((g - b) / delta, 6.0);
        else if (max == g)
            hue = 60 * ((b - r) / delta + 2);
        else
            hue = 60 * ((r - g) / delta + 4);
    }
    // fmod keeps the sign, so a red with more blue than green comes out negative: (1, 0, 0.5)
    // gives -30, which becomes 330.
    if (hue < 0)
        hue += 360;
    return {hue, max == 0 ? 0 : delta / max, max};
}

double AppColor::relativeLuminance() const
{
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrastRatio(double luminanceA, double luminanceB)
{
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

AppColor AppColor::contrastRaised(bool isDark) const
{
    // A colour that already reaches the target is returned untouched. On dark, value climbs to 1
    // first and only then does saturation fall, toward white; on light, value falls toward black.
    // The 200 steps of 0.01 leave room for value and saturation to cross their whole ranges, and
    // the ends pass: white has over 14 to 1 on the dark surface, black over 18 to 1 on the light
    // one.
    const double target = isDark ? 5.0 : 5.5;
    const double surface = (isDark ? AppColor {0.16, 0.16, 0.17} : AppColor {0.925, 0.945, 0.965}).relativeLuminance();
    if (contrastRatio(relativeLuminance(), surface) >= target)
        return *this;
    auto [h, s, v] = hsv();
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
    AppColor step = *this;
    for (int i = 0; i < 200; ++i) {
        if (isDark) {
            if (v < 1)
                v = std::min(v + 0.01, 1.0);
            else
                s = std::max(s - 0.01, 0.0);
        } else {
            v = std::max(v - 0.01, 0.0);
        }
        step = fromHsv(h, s, v);
        if (contrastRatio(step.relativeLuminance(), surface) >= target)
            break;
    }
    return step;
}

size_t qHash(const AppColor& color, size_t seed)
{
    // Adding zero turns a negative zero into zero, so equal colours hash alike.
    return qHashMulti(seed, color.r + 0.0, color.g + 0.0, color.b + 0.0);
}

} // namespace nimbrel
