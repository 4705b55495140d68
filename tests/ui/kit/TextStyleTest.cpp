// The kit's text styles at the sizes they are given: whole sizes as pixels,
// and a scaled size asked of the font system with its fraction.
#include "ui/kit/TextStyle.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(TextStyle, AsksForTheFractionOfAScaledSize)
{
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    for (const qreal points : {8.5, 13.8, 7.65}) {
        const QFont font = TextStyle {points, QFont::Normal}.font();
        EXPECT_NEAR(font.pointSizeF() * dpi / 72, points, 1e-6) << points;
    }
    EXPECT_EQ((TextStyle {12, QFont::Normal}.font().pixelSize()), 12) << "a whole size stays in pixels";
    EXPECT_EQ((TextStyle {13.8, QFont::Normal}.symbolPoints()), 14) << "a symbol beside it is drawn on whole pixels";
}

} // namespace
} // namespace nimbrel
