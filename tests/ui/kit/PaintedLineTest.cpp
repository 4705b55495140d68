// A line a view paints itself against a single-line label of the same text in
// the same room: any difference in where it sits or how it is cut shows as
// changed pixels.
#include "ui/kit/PaintedLine.h"

#include "support/ThemeFixture.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/TextStyle.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(PaintedLine, LooksAsASingleLineLabelOfTheSameTextInTheSameRoom)
{
    nimbrel::testing::ThemeFixture f;
    const struct {
        const char* name;
        QString text;
        int width;
        QString labelText; // what the label is given to show the same line
    } cases[] = {
        {"fits", QStringLiteral("Running ten minutes late"), 240, {}},
        {"cut", QStringLiteral("A title far too long for the room it is given here"), 120, {}},
        {"right to left", QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"), 240, {}},
        {"breaks as spaces", QStringLiteral("First line\nsecond\tline"), 240, QStringLiteral("First line second line")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLabel label(f.theme, c.labelText.isEmpty() ? c.text : c.labelText, style::body, ColourRole::primary);
        label.setColour(QColor(Qt::black));
        label.resize(c.width, label.sizeHint().height());
        QImage theirs = blank(label.size());
        label.render(&theirs, {}, {}, QWidget::DrawChildren);

        PaintedLine line(&label);
        EXPECT_TRUE(line.set(c.text, style::body.font()));
        EXPECT_FALSE(line.set(c.text, style::body.font())) << "the same again changes nothing";
        EXPECT_EQ(line.size().height(), label.sizeHint().height());
        QImage ours = blank(label.size());
        QPainter painter(&ours);
        painter.setPen(Qt::black);
        line.draw(painter, QRectF(QPointF(), QSizeF(label.size())));
        painter.end();
        EXPECT_EQ(ours, theirs);
    }
}

} // namespace
} // namespace nimbrel
