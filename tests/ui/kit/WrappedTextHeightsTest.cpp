// The heights measured from one shaping agree with Qt's own layout of the
// text at every width, or the measure says it cannot tell.
#include "ui/kit/TextStyle.h"
#include "ui/kit/WrappedTextHeights.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace nimbrel {
namespace {

// Qt's lines and height for the text at `width`, spaced as it sets wrapped text.
WrappedTextHeights::Fit laidOutByQt(const QString& text, const QFont& font, int width)
{
    // No paint device is named here, matching the null one the tests hand to WrappedTextHeights. A
    // text with several paragraphs must come with line separators already in it.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it has to be set before the line's
        // ascent and descent are read and before the next line is created.
        line.setLineWidth(width);
        height = std::ceil(height + leading) + line.ascent() + line.descent();
        ++lines;
    }
    layout.endLayout();
    return {lines, int(std::ceil(height))};
}

TEST(WrappedTextHeights, AgreesWithQtAtEveryWidthOrSaysItCannotTell)
{
    const QChar lineBreak(QChar::LineSeparator);
    // Among them are a double space, a text too short to wrap at most widths, an empty paragraph,
    // spaces at the end and a word too long for narrow lines: the places where a break is easily
    // put differently from Qt.
    const QString texts[] = {
        QStringLiteral("Show mirrors the full notification; Hide content shows only the app name (useful for private "
                       "apps); Off stops mirroring that app.  Notify also raises a desktop banner."),
        QStringLiteral("Short"),
        QStringLiteral("A first paragraph") + lineBreak + QStringLiteral("and a second one that is long enough to wrap")
            + lineBreak + lineBreak + QStringLiteral("after an empty one"),
        QStringLiteral("Trailing spaces   "),
        QStringLiteral("A supercalifragilisticexpialidociouslylongword in the middle"),
    };
    const QFont font = style::caption.font();
    int told = 0;
    for (const QString& text : texts) {
        // One measure answers for all the widths, so an answer that depended on the width asked
        // before would show up here.
        const WrappedTextHeights heights(text, font, nullptr);
        // Steps of 3 from 20 to 599 make 194 widths for each text, 970 for the five.
        for (int width = 20; width <= 600; width += 3) {
            const auto fit = heights.fit(width);
            if (!fit)
                continue; // a word wider than the line: the caller asks Qt
            ++told;
            const WrappedTextHeights::Fit qt = laidOutByQt(text, font, width);
            EXPECT_EQ(fit->lines, qt.lines) << text.toStdString() << " at " << width;
            EXPECT_EQ(fit->height, qt.height) << text.toStdString() << " at " << width;
        }
    }
    // Refused widths are skipped above, so a measure that refused everything would pass the loop.
    // More than 500 of the 970 have to be answered.
    EXPECT_GT(told, 500) << "most widths are told";
    EXPECT_FALSE(WrappedTextHeights(QStringLiteral("שלום עולם"), font, nullptr).fit(300)) << "right to left: Qt's";
    EXPECT_FALSE(WrappedTextHeights(QStringLiteral("supercalifragilistic"), font, nullptr).fit(20)) << "a word too wide";
}

TEST(WrappedTextHeights, AnEqualTextInAnotherFontIsMeasuredInItsOwn)
{
    // Measures of the same text share its shaping: only where the font is the same.
    const QString text = QStringLiteral("Draw the Settings sidebar tiles in your accent color instead of their own colors.");
    // Same family, size and weight as the caption font; only the letter spacing differs, so a
    // shaping shared by those alone would give wrong breaks.
    QFont wide = style::caption.font();
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QFont unkerned = style::body.font();
    // Kerning is likewise the single difference from the body font.
    unkerned.setKerning(false);
    // The caption font comes first and again last, so its shaping is also asked for after other
    // fonts have measured the same text.
    for (const QFont& font : {style::caption.font(), style::body.font(), TextStyle {10, QFont::Bold}.font(), wide,
                              unkerned, style::caption.font()}) {
        const WrappedTextHeights heights(text, font, nullptr);
        for (int width : {120, 200, 333}) {
            const auto fit = heights.fit(width);
            // Each width here has room for the longest word, so a refusal is a failure, and it
            // must stop the test before the empty result is read.
            ASSERT_TRUE(fit);
            EXPECT_EQ(fit->lines, laidOutByQt(text, font, width).lines) << font.key().toStdString() << " at " << width;
            EXPECT_EQ(fit->height, laidOutByQt(text, font, width).height) << font.key().toStdString() << " at " << width;
        }
    }
}

} // namespace
} // namespace nimbrel
