// The line drawn from one shaped layout against QPainter::drawText drawing
// the same line: any difference in where it sits shows as changed pixels.
#include "ui/kit/SingleLineText.h"

#include "ui/kit/TextStyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace nimbrel {
namespace {

QImage drawn(const QFont& font, const std::function<void(QPainter&)>& draw)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

TEST(SingleLineText, SitsWhereDrawTextPutsItAndElidesOnlyWhatDoesNotFit)
{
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
            const QString elided = QFontMetricsF(font, p.device()).elidedText(c.text, Qt::ElideRight, c.area.width());
            p.drawText(c.area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, elided);
        });
        EXPECT_EQ(ours, theirs) << qPrintable(c.text);
    }
}

} // namespace
} // namespace nimbrel
