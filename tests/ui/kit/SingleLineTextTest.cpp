// The line drawn from one shaped layout against QPainter::drawText drawing
// the same line: any difference in where it sits shows as changed pixels.
#include "ui/kit/SingleLineText.h"

#include "support/DrawnTexts.h"
#include "support/ThemeFixture.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/TextStyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace nimbrel {
namespace {

// Both sides of a comparison are drawn on this one canvas with the same font and pen, so only the
// callback can make two pictures differ.
QImage drawn(const QFont& font, const std::function<void(QPainter&)>& draw)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, two pictures of the same line
    // could differ where nothing was drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

TEST(SingleLineText, SitsWhereDrawTextPutsItAndElidesOnlyWhatDoesNotFit)
{
    // The areas cover a roomy row, an origin on half points, where a different rounding of the
    // position would show, a row only 13 high, and a width of 60 that forces the last text to be
    // elided.
    const struct {
        TextStyle style;
        QRectF area;
        QString text;
    } cases[] = {
        {style::body, QRectF(10, 4, 200, 28), QStringLiteral("Notifications")},
        {style::paneTitle, QRectF(3.5, 0.5, 220, 31), QStringLiteral("Clipboard")},
        {style::caption, QRectF(0, 10, 120, 13), QStringLiteral("Sync & Transfer")},
        {style::body, QRectF(10, 4, 60, 28), QStringLiteral("A title far too long for its row")},
    };
    for (const auto& c : cases) {
        const QFont font = c.style.font();
        const QImage ours = drawn(font, [&](QPainter& p) { drawLeftAlignedLine(p, c.area, c.text); });
        const QImage theirs = drawn(font, [&](QPainter& p) {
            // drawText does not elide by itself, so the reference is cut beforehand. The metrics
            // take the painter's device, so that the width is measured at the resolution the line
            // is drawn at.
            const QString elided = QFontMetricsF(font, p.device()).elidedText(c.text, Qt::ElideRight, c.area.width());
            p.drawText(c.area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, elided);
        });
        EXPECT_EQ(ours, theirs) << qPrintable(c.text);
    }
}

// A label measured from its own laid-out line asks the layout for exactly
// the room QLabel would ask for the same text, so that nothing moves.
TEST(SingleLineText, ALabelAsksForTheRoomQLabelWould)
{
    nimbrel::testing::ThemeFixture f;
    const struct {
        TextStyle style;
        QString text;
    } cases[] = {
        {style::body, QStringLiteral("Notifications")},
        {style::paneTitle, QStringLiteral("Pixel 8 Pro")},
        {style::caption, QStringLiteral("Connected \u00b7 82%")},
        {style::control, QStringLiteral("Mark as Unread")},
        {style::body, QStringLiteral("two\nlines")}, // laid out by QLabel itself
    };
    for (const auto& c : cases) {
        TextLabel label(f.theme, c.text, c.style, ColourRole::primary);
        QLabel plain(c.text);
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(c.style.font());
        EXPECT_EQ(label.sizeHint(), plain.sizeHint()) << qPrintable(c.text);
        // Asked again with a longer text, a size kept from the first one would show as a mismatch.
        label.setText(c.text + QStringLiteral(" and more"));
        plain.setText(c.text + QStringLiteral(" and more"));
        EXPECT_EQ(label.sizeHint(), plain.sizeHint()) << qPrintable(c.text) << " (text changed)";
    }
}

// What a label shows, against a QLabel of the same text, font, colour and size.
TEST(SingleLineText, ALabelShowsItsTextAsQLabelWould)
{
    nimbrel::testing::ThemeFixture f;
    for (const QString& text : {QStringLiteral("Harbour Lights"), QStringLiteral("Juniper Vale \u00b7 Music"),
                                QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"),
                                QStringLiteral("Tabs\tand\nbreaks")}) {
        TextLabel label(f.theme, text, style::body, ColourRole::primary);
        QLabel plain(text);
        plain.setTextFormat(Qt::PlainText);
        // The reference borrows the label's own font and palette and paints with WindowText, so
        // that layout and position are what is left to differ.
        plain.setFont(label.font());
        plain.setPalette(label.palette());
        plain.setForegroundRole(QPalette::WindowText);
        // The casts give the braced list one element type; from two different pointer types none
        // could be deduced.
        for (QWidget* widget : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&plain)})
            widget->resize(200, 24);
        QImage ours(200, 24, QImage::Format_ARGB32_Premultiplied), theirs(200, 24, QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::white);
        theirs.fill(Qt::white);
        // DrawChildren alone leaves out the window background, so the text lands on the white fill
        // in both images.
        label.render(&ours, QPoint(), QRegion(), QWidget::DrawChildren);
        plain.render(&theirs, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(ours, theirs) << qPrintable(text);
    }
}

// A line too wide shrinks to fit, but no further than its minimum scale;
// past that it is cut. One that fits keeps its size.
TEST(SingleLineText, ALineShrinksToItsMinimumScaleBeforeItIsCut)
{
    nimbrel::testing::ThemeFixture f;
    TextLabel label(f.theme, QStringLiteral("Open KDE Connect on your phone"), style::body, ColourRole::secondary);
    label.setMinimumScale(0.85);
    const int natural = label.sizeHint().width();
    // A QFont set in points reports a pixel size of -1, so the size is read in whichever unit the
    // font was given.
    const auto sizeOf = [](const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); };
    const qreal size = sizeOf(label.font());
    // With a size of 13, nine tenths of the width must give 11.05 to 12.35. Half the width would
    // need 6.5, but the scale of 0.85 stops it at 11.05, and the upper bound of 12 leaves room for
    // a size rounded up to a whole number.
    const struct {
        int width;
        qreal lowest;
        qreal highest;
    } cases[] = {{natural, size, size}, {natural * 9 / 10, size * 0.85, size * 0.95}, {natural / 2, size * 0.85, std::ceil(size * 0.85)}};
    for (const auto& c : cases) {
        label.resize(c.width, label.sizeHint().height());
        EXPECT_GE(sizeOf(label.drawnFont()), c.lowest - 1e-9) << c.width;
        EXPECT_LE(sizeOf(label.drawnFont()), c.highest + 1e-9) << c.width;
    }
}

// A line cut in its middle keeps both its ends, whichever way the label
// draws it; by default the end is what goes.
TEST(SingleLineText, ALineCutInItsMiddleKeepsBothEnds)
{
    nimbrel::testing::ThemeFixture f;
    const QString name = QStringLiteral("Holiday photos from the long summer by the sea.jpeg");
    const struct {
        Qt::TextElideMode mode;
        qreal minimumScale;
        Qt::Alignment alignment;
    } cases[] = {{Qt::ElideMiddle, 1.0, Qt::AlignLeft | Qt::AlignVCenter},
                 {Qt::ElideMiddle, 0.9, Qt::AlignLeft | Qt::AlignVCenter},
                 {Qt::ElideMiddle, 1.0, Qt::AlignCenter},
                 {Qt::ElideRight, 1.0, Qt::AlignLeft | Qt::AlignVCenter}};
    for (const auto& c : cases) {
        TextLabel label(f.theme, name, style::body, ColourRole::primary);
        label.setElideMode(c.mode);
        label.setMinimumScale(c.minimumScale);
        label.setAlignment(c.alignment);
        // Half the natural width is less than a scale of 0.9 can make up for, so the text has to
        // be cut in each case, shrunk or not.
        label.resize(label.sizeHint().width() / 2, label.sizeHint().height());
        // One entry means the line was drawn in one piece, so its start, ellipsis and end can be
        // checked in a single string. The assertion below also keeps first() from running on an
        // empty list.
        const QStringList drawn = nimbrel::testing::textsDrawn(label);
        ASSERT_EQ(drawn.size(), 1) << c.mode << " " << c.minimumScale;
        const QString shown = drawn.first();
        EXPECT_TRUE(shown.startsWith(u"Holiday")) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << qPrintable(shown);
        // One comparison serves both modes: cut in the middle, the ending must survive; cut at the
        // right, it must be gone.
        EXPECT_EQ(shown.endsWith(u".jpeg"), c.mode == Qt::ElideMiddle) << qPrintable(shown);
    }
}

} // namespace
} // namespace nimbrel
