/*
 * Pins how a byte stream is cut into frames at newlines, however the reads happen to split it.
 * Incomplete data waits in the framer between calls to append, and a limit on the frame size ends
 * the stream for good once it is exceeded.
 */
#include "protocol/PacketFramer.h"

#include <gtest/gtest.h>

using nimbrel::PacketFramer;

namespace {
// Feeds the reads in order to one framer, so bytes left by one read are there for the next.
QList<QByteArray> feed(PacketFramer& framer, std::initializer_list<QByteArrayView> reads)
{
    QList<QByteArray> frames;
    for (QByteArrayView read : reads)
        frames += framer.append(read);
    return frames;
}
} // namespace

TEST(PacketFramer, CutsFramesAtNewlinesAcrossReads)
{
    struct Case { std::initializer_list<QByteArrayView> reads; QList<QByteArray> frames; qsizetype left; };
    // Blank lines give no frame, and \r stays part of its frame. The last number counts bytes
    // still waiting: "ab", "" and "c\nd" give "abc" and leave "d", which is 1.
    const Case cases[] = {
        {{"{\"a\":1}\n{\"b\":2}\n"}, {"{\"a\":1}", "{\"b\":2}"}, 0},
        {{"{\"a\"", ":1", "}\n"}, {"{\"a\":1}"}, 0},
        {{"\n\n\n"}, {}, 0},
        {{"x\n\n", "\ny"}, {"x"}, 1},
        {{"x\r\n"}, {"x\r"}, 0},
        {{"ab", "", "c\nd"}, {"abc"}, 1},
    };
    for (const Case& c : cases) {
        PacketFramer framer;
        EXPECT_EQ(feed(framer, c.reads), c.frames);
        EXPECT_EQ(framer.buffered(), c.left);
    }
}

TEST(PacketFramer, PartialFramesOnlyYieldOnTheirNewline)
{
    PacketFramer framer;
    EXPECT_TRUE(framer.append("{\"id\":").isEmpty());
    EXPECT_TRUE(framer.append("1,\"type\"").isEmpty());
    EXPECT_EQ(framer.append(":\"t\"}\n"), QList<QByteArray> {"{\"id\":1,\"type\":\"t\"}"});
}

TEST(PacketFramer, EndsTheStreamWhenAFrameOutgrowsTheBound)
{
    // The bound counts the frame without its newline, so exactly 8 bytes still pass.
    PacketFramer framer(8);
    EXPECT_EQ(framer.append("12345678\n"), QList<QByteArray> {"12345678"});
    EXPECT_FALSE(framer.overflowed());
    EXPECT_EQ(framer.append("ok\n1234"), QList<QByteArray> {"ok"});
    // The waiting "1234" grows to 9 bytes, above 8, so the overflow shows without any newline
    // having arrived, and the buffer is emptied.
    EXPECT_TRUE(framer.append("56789").isEmpty());
    EXPECT_TRUE(framer.overflowed());
    EXPECT_EQ(framer.buffered(), 0);
    // Overflow is final: a newline does not restart the framing, and even the complete line "next"
    // yields nothing.
    EXPECT_TRUE(framer.append("\nnext\n").isEmpty());
}
