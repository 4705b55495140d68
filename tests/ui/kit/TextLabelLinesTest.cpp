// A wrapped label keeps to its lines: it asks for no more room than they
// take, and a text that runs on past them ends in an ellipsis on the last.
#include "support/ThemeFixture.h"
#include "ui/kit/TextLabel.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace nimbrel {
namespace {

// Every picture compared here passes through this one format, because two images of different
// formats may compare unequal even when they look alike. grab() also renders a widget that was
// never shown.
QImage painted(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The lowest row holding any ink, or -1.
int lowestInk(const QImage& image)
{
    // The top left pixel stands for the background, so the answer holds only for a picture with no
    // ink in that corner. Scanning upwards from the bottom makes the first hit the lowest row.
    const QRgb paper = image.pixel(0, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != paper)
                return y;
        }
    }
    return -1;
}

TEST(TextLabelLines, ATextPastItsLinesIsCutToThemAndOneThatFitsIsDrawnAsQLabelDrawsIt)
{
    nimbrel::testing::ThemeFixture f;
    // Twenty repeats fill far more than three lines at 200 pixels, so the cut must happen.
    const QString longText = QStringLiteral("many words that run on ").repeated(20);
    TextLabel label(f.theme, longText, style::body, ColourRole::primary);
    label.setMaximumLines(3);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int lineSpacing = label.fontMetrics().lineSpacing();
    EXPECT_LE(label.heightForWidth(200), 3 * lineSpacing);
    // Twice the height the lines need: with the widget no taller than three lines, a fourth line
    // would be clipped by its edge and the test could not notice it.
    label.resize(200, 6 * lineSpacing);

    const QImage cut = painted(label);
    // Rows count from 0, so with a line spacing of 16 the third line covers rows 32 to 47, and the
    // lowest ink must lie between 33 and 47.
    EXPECT_GT(lowestInk(cut), 2 * lineSpacing) << "the third line is drawn";
    EXPECT_LT(lowestInk(cut), 3 * lineSpacing) << "nothing past it";
    label.setText(longText + QStringLiteral("and a tail nobody sees"));
    EXPECT_EQ(painted(label), cut);

    // A text that fits its lines is QLabel's to draw, as before.
    const QString shortText = QStringLiteral("two short\nlines");
    label.setText(shortText);
    QLabel plain(shortText);
    // The plain label borrows font, palette, alignment and size, so that a differing pixel can
    // come only from how the text is drawn.
    plain.setFont(label.font());
    plain.setPalette(label.palette());
    plain.setWordWrap(true);
    plain.setAlignment(label.alignment());
    plain.resize(label.size());
    EXPECT_EQ(painted(label), painted(plain));
}

// A note sized by its width is drawn from the shaping its height was measured
// with, broken where Qt's own layout breaks it: the same picture to the pixel.
TEST(TextLabelLines, ANoteSizedByWidthDrawsAsQtLaysItOut)
{
    nimbrel::testing::ThemeFixture f;
    // QTextLayout starts a new line at a line separator but not at a plain newline, so the
    // reference text has its newlines exchanged before it is laid out.
    const QChar lineBreak(QChar::LineSeparator);
    const QString texts[] = {
        QStringLiteral("Show mirrors the full notification; Hide content shows only the app name (useful for private "
                       "apps); Off stops mirroring that app.  Notify also raises a desktop banner."),
        QStringLiteral("A first paragraph\nand a second one that is long enough to wrap\n\nafter an empty one"),
    };
    for (const QString& text : texts) {
        for (const Qt::Alignment alignment : {Qt::AlignLeft | Qt::AlignTop, Qt::AlignHCenter | Qt::AlignVCenter}) {
            for (const int width : {90, 173, 260, 420}) {
                TextLabel label(f.theme, text, style::caption, ColourRole::primary);
                // High enough that no text should be cut even at 90 pixels; the reference below
                // knows no maximum and lays out every line.
                label.setMaximumLines(40);
                label.setSizedByWidth(true);
                label.setAlignment(alignment);
                // The six spare pixels give the vertical alignment something to do: a centred text
                // then starts 3 pixels down, a top aligned one at 0.
                label.resize(width, label.heightForWidth(width) + 6);

                QTextLayout layout(QString(text).replace(u'\n', lineBreak), label.font(), &label);
                QTextOption option(alignment & Qt::AlignHorizontal_Mask);
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(option);
                const qreal leading = label.fontMetrics().leading();
                // Starting one leading below zero cancels the leading added before the first line,
                // which therefore sits at exactly 0.
                qreal height = -leading;
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(width);
                    height = std::ceil(height + leading);
                    line.setPosition(QPointF(0, height));
                    height += line.ascent() + line.descent();
                }
                layout.endLayout();
                // An empty label of the same palette and size supplies the background, so the
                // reference differs from the tested label in nothing but the text.
                QLabel paper;
                paper.setPalette(label.palette());
                paper.resize(label.size());
                QImage expected = painted(paper);
                {
                    // The inner block ends the painter before the image is compared.
                    QPainter painter(&expected);
                    painter.setPen(label.palette().color(QPalette::WindowText));
                    // The layout handles only the horizontal alignment, so the vertical offset is
                    // worked out here. An odd remainder is floored: 7 spare pixels give 3.5, drawn
                    // at 3.
                    const qreal top = alignment & Qt::AlignTop ? 0 : (label.height() - std::ceil(height)) / 2;
                    layout.draw(&painter, QPointF(0, std::floor(top)));
                }
                EXPECT_EQ(painted(label), expected) << text.toStdString() << " at " << width;
            }
        }
    }
}

} // namespace
} // namespace nimbrel
