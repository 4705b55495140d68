// A wrapped label keeps to its lines: it asks for no more room than they
// take, and a text that runs on past them ends in an ellipsis on the last.
#include "support/ThemeFixture.h"
#include "ui/kit/TextLabel.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

QImage painted(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The lowest row holding any ink, or -1.
int lowestInk(const QImage& image)
{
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
    const QString longText = QStringLiteral("many words that run on ").repeated(20);
    TextLabel label(f.theme, longText, style::body, ColourRole::primary);
    label.setMaximumLines(3);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int lineSpacing = label.fontMetrics().lineSpacing();
    EXPECT_LE(label.heightForWidth(200), 3 * lineSpacing);
    label.resize(200, 6 * lineSpacing);

    const QImage cut = painted(label);
    EXPECT_GT(lowestInk(cut), 2 * lineSpacing) << "the third line is drawn";
    EXPECT_LT(lowestInk(cut), 3 * lineSpacing) << "nothing past it";
    label.setText(longText + QStringLiteral("and a tail nobody sees"));
    EXPECT_EQ(painted(label), cut);

    // A text that fits its lines is QLabel's to draw, as before.
    const QString shortText = QStringLiteral("two short\nlines");
    label.setText(shortText);
    QLabel plain(shortText);
    plain.setFont(label.font());
    plain.setPalette(label.palette());
    plain.setWordWrap(true);
    plain.setAlignment(label.alignment());
    plain.resize(label.size());
    EXPECT_EQ(painted(label), painted(plain));
}

} // namespace
} // namespace nimbrel
