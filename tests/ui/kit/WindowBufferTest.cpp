// A window given its buffer before it is shown still draws all of itself into
// it, also when its layout makes it larger than it was when the buffer was
// made, and the picture stays whole once the buffer's thread is done.
#include "ui/kit/WindowBuffer.h"

#include "support/Waiting.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class Filled final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(20, 140, 90));
        ++paints;
    }
};

// The pixels of the window's buffer that are not the fill.
int unpaintedPixels(QWidget& window)
{
    const auto* image = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    if (image == nullptr)
        return -1;
    const QImage shown = image->convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            wrong += shown.pixel(x, y) != qRgb(20, 140, 90);
    }
    return wrong;
}

} // namespace

TEST(WindowBuffer, APreparedWindowDrawsAllOfItselfAtTheSizeItIsShown)
{
    struct Case {
        QSize before;
        QSize minimum;
    };
    for (const Case& c : {Case {{240, 160}, {0, 0}}, Case {{120, 80}, {260, 190}}}) {
        QWidget window;
        auto* fill = new Filled;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(fill);
        fill->setMinimumSize(c.minimum);
        window.resize(c.before);
        nimbrel::prepareWindowBuffer(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return fill->paints > 0; }, nimbrel::testing::patience));
        QThreadPool::globalInstance()->waitForDone(); // what worked on the buffer has left it
        const QSize expected = c.before.expandedTo(c.minimum);
        EXPECT_EQ(window.size(), expected);
        EXPECT_EQ(window.backingStore()->size(), expected);
        EXPECT_EQ(unpaintedPixels(window), 0) << c.before.width() << "x" << c.before.height();
    }
}
