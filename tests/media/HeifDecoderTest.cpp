#include "media/HeifDecoder.h"
#include "support/TestHeic.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

// Every size box of the header ("ispe": version and flags, then width and height).
QByteArray claimingSize(QByteArray heic, quint32 width, quint32 height)
{
    for (qsizetype box = heic.indexOf("ispe"); box >= 0 && box + 16 <= heic.size(); box = heic.indexOf("ispe", box + 4)) {
        for (int i = 0; i < 4; ++i) {
            heic[box + 8 + i] = char(width >> (24 - 8 * i));
            heic[box + 12 + i] = char(height >> (24 - 8 * i));
        }
    }
    return heic;
}

constexpr qint64 bound = qint64(64) << 20;

TEST(HeifDecoder, DecodesWithinTheBoundAndRefusesACodedPictureLargerThanItsHeader)
{
    const QByteArray photo = testing::heic(1200, 16);
    const std::optional<QImage> honest = HeifDecoder::decode(photo, bound);
    ASSERT_TRUE(honest);
    EXPECT_EQ(honest->size(), QSize(1200, 16));

    // A small header over a large picture: decoding it would allocate what the bound never allowed.
    const QByteArray lying = claimingSize(photo, 16, 16);
    ASSERT_FALSE(lying.isEmpty());
    EXPECT_FALSE(HeifDecoder::decode(lying, bound));

    // A side longer than the bound's square is refused before anything is decoded.
    EXPECT_FALSE(HeifDecoder::decode(claimingSize(photo, 5000, 16), bound));
    EXPECT_FALSE(HeifDecoder::decode(photo, 1200 * 16 * 4 - 1)) << "the bound itself";
}

} // namespace
} // namespace nimbrel
