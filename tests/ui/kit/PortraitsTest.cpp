// The helpers behind a person's picture: the square crop, the round avatar
// with its photo or initial, and the twice-run focus step of a new field.
#include "ui/kit/CenterSquareCrop.h"
#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/ScheduleFocusTwice.h"
#include "support/KitGallery.h"
#include "support/ManualClock.h"
#include "support/ThemeFixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// Each pixel names where it came from: red is x, green is y.
QImage coordinates(int width, int height, qreal ratio = 1)
{
    // Each channel holds 8 bits, so a source may be at most 256 pixels a side before two columns
    // or rows look alike; the widest here is 200. The format is opaque, which lets a pixel compare
    // equal to a plain qRgb value.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    // The ratio only labels the image: the size stays in device pixels, so 200 by 120 at ratio 2
    // still has 200 columns.
    image.setDevicePixelRatio(ratio);
    return image;
}

// Three vertical bands, red, green and blue.
QImage bands(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        // At a width of 90 the bands are columns 0 to 29, 30 to 59 and 60 to 89, so the middle 30
        // columns are exactly the green ones.
        const QRgb colour = x < width / 3 ? qRgb(255, 0, 0) : x < 2 * width / 3 ? qRgb(0, 255, 0) : qRgb(0, 0, 255);
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

// Draws the widget without its window background onto a transparent image, so an alpha of 0 means
// that the widget painted nothing there.
QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

TEST(CenterSquareCrop, KeepsTheWholeShortSideAndTheMiddleOfTheLongOneInDevicePixels)
{
    struct Case {
        const char* what;
        int width, height;
        qreal ratio;
        // The expected side of the square, and the source pixel that must become its top left. An
        // odd difference rounds down: 5 by 2 gives (5 - 2) / 2 = 1 from the left, and 3 by 8 gives
        // 5 / 2 = 2 from the top.
        int side, left, top;
    };
    const Case cases[] = {
        {"landscape", 200, 100, 1, 100, 50, 0},
        {"portrait", 60, 150, 1, 60, 0, 45},
        {"square", 64, 64, 1, 64, 0, 0},
        {"odd difference", 5, 2, 1, 2, 1, 0},
        {"odd portrait", 3, 8, 1, 3, 0, 2},
        {"one pixel", 1, 1, 1, 1, 0, 0},
        {"pixel ratio 2", 200, 120, 2, 120, 40, 0},
    };
    for (const Case& c : cases) {
        const QImage square = centerSquareCrop(coordinates(c.width, c.height, c.ratio));
        EXPECT_EQ(square.size(), QSize(c.side, c.side)) << c.what;
        EXPECT_EQ(square.pixel(0, 0), qRgb(c.left, c.top, 0)) << c.what;
        // With the first pixel right as well, the opposite corner shows that the square was cut
        // out and not scaled: for 200 by 100 it must come from column 50 + 100 - 1 = 149.
        EXPECT_EQ(square.pixel(c.side - 1, c.side - 1), qRgb(c.left + c.side - 1, c.top + c.side - 1, 0)) << c.what;
        EXPECT_EQ(square.devicePixelRatio(), c.ratio) << c.what;
    }
    EXPECT_TRUE(centerSquareCrop(QImage()).isNull()) << "an empty image as it is";
}

TEST(ConsoleAvatar, TheInitialIsTheNamesFirstWholeGraphemeInUpperCase)
{
    // Each pair is a name and the initial expected from it. Names that are empty or only spaces
    // and tabs fall back to a question mark, and clusters of several code points must come through
    // whole.
    const std::pair<QString, QString> cases[] = {
        {u"ada"_s, u"A"_s},
        {u" \tbob smith\t "_s, u"B"_s},
        {u""_s, u"?"_s},
        {u" \t "_s, u"?"_s},
        {u"e\u0301mile"_s, u"E\u0301"_s},                                     // a letter and its accent
        {u"\U0001F44D\U0001F3FD team"_s, u"\U0001F44D\U0001F3FD"_s},          // an emoji with its skin tone
        {u"\U0001F1EB\U0001F1F7 Paris"_s, u"\U0001F1EB\U0001F1F7"_s},         // a flag: two regional letters
        {u"\U0001F469\u200D\U0001F469\u200D\U0001F467 home"_s, u"\U0001F469\u200D\U0001F469\u200D\U0001F467"_s},
        {u"\u0633\u0627\u0631\u0629"_s, u"\u0633"_s},                         // right to left: the first in reading order
        {u"\u200F\u0633\u0627\u0631\u0629"_s, u"\u0633"_s},                   // not the invisible mark in front
        {u"\n\u200Bzoe"_s, u"Z"_s},                                           // nor a line break or a zero-width space
        {u"\u674E\u660E"_s, u"\u674E"_s},
    };
    for (const auto& [name, initial] : cases)
        EXPECT_EQ(ConsoleAvatar::initialOf(name), initial) << name.toStdString();
}

TEST(ConsoleAvatar, APhotoIsSquaredFromItsMiddleAndCutToACircleElseTheInitialShows)
{
    nimbrel::testing::ThemeFixture fixture;
    // A wide photo: squared from its middle, only the green band is left.
    ConsoleAvatar photo(fixture.theme, {.name = u"Ana"_s, .photo = bands(90, 30), .size = 30});
    EXPECT_TRUE(photo.showsPhoto());
    EXPECT_EQ(photo.size(), QSize(30, 30));
    const QImage face = rendered(photo);
    EXPECT_EQ(face.pixelColor(15, 15), QColor(0, 255, 0));
    // Column 2 is just inside the circle at mid height. Squeezing the whole photo into 30 pixels
    // instead of cropping it would put red here.
    EXPECT_EQ(face.pixelColor(2, 15).green(), 255) << "the red band is cropped away";
    // The pixel's centre is about 19 pixels from the middle of the avatar, beyond the radius of
    // 15.
    EXPECT_EQ(face.pixelColor(1, 1).alpha(), 0) << "outside the circle";
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&photo);
    EXPECT_EQ(read->role(), QAccessible::Graphic);
    EXPECT_EQ(read->text(QAccessible::Name), u"Ana");

    // Without a photo: the tinted circle and the initial in the tint.
    const QColor tint(200, 40, 40);
    ConsoleAvatar initial(fixture.theme, {.name = u"bea"_s, .size = 40, .tint = tint});
    EXPECT_FALSE(initial.showsPhoto());
    EXPECT_EQ(initial.initial(), u"B");
    const QImage letter = rendered(initial);
    EXPECT_EQ(letter.pixelColor(1, 1).alpha(), 0);
    // Smoothed edges blend with the circle, so only a pixel fully covered by the letter has the
    // exact tint. One such pixel in the middle 20 by 20 is enough, which leaves the test
    // independent of the font's shapes.
    bool inkInTint = false;
    for (int y = 10; y < 30 && !inkInTint; ++y)
        for (int x = 10; x < 30 && !inkInTint; ++x)
            inkInTint = letter.pixelColor(x, y) == tint;
    EXPECT_TRUE(inkInTint) << "the letter is drawn in the tint";
    // Row 3 is inside the circle of radius 20 but above the area searched for the letter.
    EXPECT_NE(letter.pixelColor(20, 3).alpha(), 0) << "on a washed circle";
}

TEST(ConsoleAvatar, TheGalleryShowsPhotosAndInitials)
{
    nimbrel::testing::renderGallery(u"avatar"_s, [](Theme& theme) {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setSpacing(10);
        row->addWidget(new ConsoleAvatar(theme, {.name = u"Ana"_s, .photo = bands(90, 30), .size = 30}));
        // Covers a plain letter, a flag, an emoji with a skin tone, a right-to-left name and the
        // fallback for an empty one.
        for (const QString& name : {u"ada"_s, u"\U0001F1EB\U0001F1F7 Paris"_s, u"\U0001F44D\U0001F3FD"_s,
                                    u"\u0633\u0627\u0631\u0629"_s, u""_s})
            row->addWidget(new ConsoleAvatar(theme, {.name = name, .size = 30}));
        row->addWidget(new ConsoleAvatar(theme, {.name = u"Zoe"_s, .size = 30, .tint = theme.palette().secondaryText()}));
        row->addWidget(new ConsoleAvatar(theme, {.name = u"Max"_s, .size = 44}));
        return line;
    });
}

// The first run hangs on the event loop and the second on the manual clock, so the test can step
// each of them on its own.
TEST(ScheduleFocusTwice, RunsOnTheNextTurnAndAgainAfterAFifteenthOfASecondButNeverAfterItsOwner)
{
    nimbrel::testing::ManualClock clock;
    int runs = 0;
    auto owner = std::make_unique<QObject>();
    scheduleFocusTwice(owner.get(), clock, [&] { ++runs; });
    EXPECT_EQ(runs, 0) << "it returns at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    // Stopping one millisecond short and then adding it pins the second run to 150 ms on the
    // clock.
    clock.advance(149ms);
    EXPECT_EQ(runs, 1);
    clock.advance(1ms);
    EXPECT_EQ(runs, 2);
    clock.advance(10s);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
    // Neither run may leave a timer behind that repeats the step.
    EXPECT_EQ(clock.pendingTimers(), 0);

    // The owner gone before either run, or between them: nothing more runs.
    scheduleFocusTwice(owner.get(), clock, [&] { ++runs; });
    // The owner goes while both runs are still due, so the count has to stay at 2.
    owner.reset();
    QCoreApplication::processEvents();
    clock.advance(1s);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(clock.pendingTimers(), 0);
    owner = std::make_unique<QObject>();
    scheduleFocusTwice(owner.get(), clock, [&] { ++runs; });
    QCoreApplication::processEvents();
    owner.reset();
    clock.advance(1s);
    // The first run took the count from 2 to 3 before the owner went; a second one would have made
    // it 4.
    EXPECT_EQ(runs, 3);
}
