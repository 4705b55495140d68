#include "media/VideoPosterFrame.h"

#include "support/TempFolder.h"
#include "support/TestVideo.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {
constexpr qint64 readLimit = 64ll << 20;
constexpr qint64 decodeLimit = 128ll << 20;
} // namespace

TEST(VideoPosterFrame, ALocalVideoGivesItsFirstPictureUprightAndFitted)
{
    nimbrel::testing::TempFolder temp;
    const QString path = temp.file(u"clip.mp4"_s);
    ASSERT_FALSE(nimbrel::testing::writeTestVideo(path, 640, 360, -90).isEmpty());
    const std::optional<QImage> poster = VideoPosterFrame::grab(path, 320, readLimit, decodeLimit);
    ASSERT_TRUE(poster);
    EXPECT_EQ(poster->size(), QSize(180, 320));
    EXPECT_GT(qRed(poster->pixel(90, 160)), 200);
    EXPECT_LT(qGreen(poster->pixel(90, 160)), 60);

    // Frames larger than the decode limit are never made.
    EXPECT_FALSE(VideoPosterFrame::grab(path, 320, readLimit, 640 * 360 * 4 - 1));
    EXPECT_FALSE(VideoPosterFrame::grab(temp.file(u"missing.mp4"_s), 320, readLimit, decodeLimit));
}

// A display matrix of another angle than a quarter turn is damage: the
// picture turns by the nearest quarter and still fits its side.
TEST(VideoPosterFrame, AnAngleBetweenQuarterTurnsTurnsByTheNearestOne)
{
    nimbrel::testing::TempFolder temp;
    const struct {
        int rotation;
        QSize poster;
    } cases[] = {{-30, QSize(320, 180)}, {-100, QSize(180, 320)}, {140, QSize(320, 180)}, {-250, QSize(180, 320)}};
    for (const auto& c : cases) {
        const QString path = temp.file(u"clip.mp4"_s);
        ASSERT_FALSE(nimbrel::testing::writeTestVideo(path, 640, 360, c.rotation).isEmpty());
        const std::optional<QImage> poster = VideoPosterFrame::grab(path, 320, readLimit, decodeLimit);
        ASSERT_TRUE(poster) << c.rotation;
        EXPECT_EQ(poster->size(), c.poster) << c.rotation;
    }
}

// A text, a playlist or a concat list named like a video (one naming a video
// on this computer) opens nothing: only the containers phones record, and
// only through the file given.
TEST(VideoPosterFrame, ANameOfAVideoOpensNothingButAVideo)
{
    nimbrel::testing::TempFolder temp;
    const QString local = temp.file(u"local.mp4"_s);
    nimbrel::testing::writeTestVideo(local, 64, 48);
    const QByteArray impostors[] = {
        "just some text, not a video\n",
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://" + QFile::encodeName(local) + "\n#EXT-X-ENDLIST\n",
        "ffconcat version 1.0\nfile '" + QFile::encodeName(local) + "'\n",
    };
    for (const QByteArray& bytes : impostors) {
        const QString path = temp.file(u"x.mp4"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        file.close();
        EXPECT_FALSE(VideoPosterFrame::grab(path, 320, readLimit, decodeLimit)) << bytes.left(20).constData();
    }
}
