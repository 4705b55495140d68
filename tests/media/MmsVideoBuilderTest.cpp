/*
 * Checks the builder that turns a video file into an MP4 attachment for an MMS. clip() writes a
 * source with known frames, rate and rotation, video::build() encodes it by way of a scratch
 * folder, and the helpers read the output back with FFmpeg, so the checks rest on the finished
 * file and not on the builder's word. The tests cover length, timing, rotation, refusals and
 * cancelling. The cancel flag is shared with the builder while it runs and must outlive the call.
 */
#include "media/MmsVideoBuilder.h"

#include "support/TestVideo.h"
#include "support/TempFolder.h"
#include "support/WrittenFile.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

using namespace nimbrel;
using namespace Qt::StringLiterals;
namespace video = mms::video;
using nimbrel::testing::TempFolder;
using nimbrel::testing::TestVideoTrack;
using nimbrel::testing::writeTestVideo;
using nimbrel::testing::writeFile;

namespace {

// EXPECT is used because ASSERT cannot return from a function with a result. A failed write is
// reported under the clip's name and the path is returned all the same.
QString clip(const TempFolder& folder, const QString& name, int width, int height, TestVideoTrack track, int rotation = 0)
{
    const QString path = folder.file(name);
    EXPECT_FALSE(writeTestVideo(path, width, height, rotation, 81, 90, 240, track).isEmpty()) << name.toStdString();
    return path;
}

// What the encoded file holds, as FFmpeg itself reads it.
struct Probed {
    // Codec names as FFmpeg spells them; they stay empty for a stream the file lacks or a file
    // that does not open.
    QString video;
    QString audio;
    bool indexFirst = false;
};

Probed probe(const QByteArray& mp4, const TempFolder& folder)
{
    const QString path = writeFile(folder, u"probe.mp4"_s, mp4);
    Probed probed;
    // Looks for the box names in the raw bytes. With no "mdat" the search gives -1, no position is
    // below that, and the answer is false.
    probed.indexFirst = mp4.indexOf("moov") >= 0 && mp4.indexOf("moov") < mp4.indexOf("mdat");
    AVFormatContext* format = nullptr;
    // On failure avformat_open_input() frees the context itself, so there is nothing to close on
    // this path.
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return probed;
    avformat_find_stream_info(format, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        // A stream that is not video lands in the audio name, which suits files with at most one
        // of each.
        const AVCodecParameters* codec = format->streams[i]->codecpar;
        (codec->codec_type == AVMEDIA_TYPE_VIDEO ? probed.video : probed.audio) =
            QString::fromLatin1(avcodec_get_name(codec->codec_id));
    }
    avformat_close_input(&format);
    return probed;
}

// The clip's boxes made to claim `seconds`, whatever its samples hold.
QByteArray claimingSeconds(QByteArray mp4, quint32 seconds)
{
    // Reads a big-endian number. Offsets count from the box's four-letter name, where indexOf()
    // points, in the box version that has 32-bit times.
    const auto field = [&mp4](qsizetype at) { return qFromBigEndian<quint32>(mp4.constData() + at); };
    const qsizetype movie = mp4.indexOf("mvhd");
    const quint32 movieScale = field(movie + 16);
    // A duration is stored in units of the time scale: at a scale of 1000, ten seconds are written
    // as 10,000.
    qToBigEndian(seconds * movieScale, mp4.data() + movie + 20);
    // Track headers count in the movie's scale and have a track number and a reserved field before
    // the duration, hence 24 and not 20.
    for (qsizetype at = mp4.indexOf("tkhd"); at >= 0; at = mp4.indexOf("tkhd", at + 4))
        qToBigEndian(seconds * movieScale, mp4.data() + at + 24);
    // Media headers carry a scale of their own, so it is read from each box. Changing all three
    // kinds keeps the claim consistent wherever a reader looks.
    for (qsizetype at = mp4.indexOf("mdhd"); at >= 0; at = mp4.indexOf("mdhd", at + 4))
        qToBigEndian(seconds * field(at + 16), mp4.data() + at + 20);
    return mp4;
}

double secondsOf(const QString& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return -1;
    avformat_find_stream_info(format, nullptr);
    // The container's duration comes in millionths of a second, which AV_TIME_BASE stands for.
    const double seconds = double(format->duration) / AV_TIME_BASE;
    avformat_close_input(&format);
    return seconds;
}

// How long each stream of a file runs, as FFmpeg reads it.
struct StreamSeconds {
    // A value of -1 means that no such stream was found, which cannot pass for a real length.
    double video = -1;
    double audio = -1;
    double framesPerSecond = -1;
};

StreamSeconds streamSecondsOf(const QString& path)
{
    StreamSeconds found;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return found;
    avformat_find_stream_info(format, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        // A stream's duration counts ticks of its own time base: 450,000 ticks of 1/90,000 s are 5
        // seconds.
        const double seconds = double(stream->duration) * av_q2d(stream->time_base);
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            found.video = seconds;
            // The average over the stream: 300 frames in 5 seconds are 60 a second.
            found.framesPerSecond = double(stream->nb_frames) / seconds;
        } else {
            found.audio = seconds;
        }
    }
    avformat_close_input(&format);
    return found;
}

// Nothing of a build is left in its scratch folder.
bool leftNothing(const QString& scratch)
{
    // Hidden entries count as leftovers too. A scratch folder that does not exist lists nothing
    // and so passes.
    return QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

} // namespace

TEST(MmsVideoBuilder, TakesClipsUpToThirtySecondsAsH264AndAacWithTheIndexFirst)
{
    TempFolder folder;
    const QString scratch = folder.file(u"cache"_s);
    const std::atomic_bool cancel {false};
    // Clips run at 25 frames a second unless told otherwise, so 750 frames are exactly 30 seconds,
    // the longest length taken.
    const QString exact = clip(folder, u"Beach.mov"_s, 176, 144, {.frames = 750, .withSound = true});
    const auto result = video::build(exact, cancel, scratch);
    const auto* built = std::get_if<mms::PendingAttachment>(&result);
    ASSERT_TRUE(built) << "30.0 s is taken";
    EXPECT_EQ(built->attachment.fileName, u"Beach.mp4");
    EXPECT_EQ(built->attachment.mimeType, u"video/mp4");
    const QByteArray mp4 = QByteArray::fromBase64(built->attachment.base64EncodedFile.toLatin1());
    // The cap is held against the MP4 itself; its base64 text is about a third longer.
    EXPECT_LE(mp4.size(), video::byteCap);
    const Probed probed = probe(mp4, folder);
    EXPECT_EQ(probed.video, u"h264");
    EXPECT_EQ(probed.audio, u"aac");
    EXPECT_TRUE(probed.indexFirst) << "moov before mdat";
    EXPECT_EQ(built->preview.size(), QSize(176, 144)) << "the poster is the output's first frame";
    EXPECT_TRUE(leftNothing(scratch));
}

TEST(MmsVideoBuilder, StopsAtThirtySecondsWhateverTheContainerClaims)
{
    TempFolder folder;
    const std::atomic_bool cancel {false};
    // 1000 frames at 25 a second. The length is confirmed first, so that the shorter claim below
    // is known to be false.
    const QString real = clip(folder, u"real.mp4"_s, 64, 48, {.frames = 1000}); // 40 s
    ASSERT_GT(secondsOf(real), 39.0);
    QFile original(real);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // With 10 seconds claimed, the clip gets past a check of the stated length, and the limit has
    // to hold while frames are being encoded.
    const QString lying = writeFile(folder, u"lying.mp4"_s, claimingSeconds(original.readAll(), 10));
    ASSERT_LT(secondsOf(lying), 11.0) << "the container claims 10 s";
    const auto result = video::build(lying, cancel, folder.file(u"cache"_s));
    const auto* built = std::get_if<mms::PendingAttachment>(&result);
    ASSERT_TRUE(built);
    const QString out
        = writeFile(folder, u"out.mp4"_s, QByteArray::fromBase64(built->attachment.base64EncodedFile.toLatin1()));
    // The small margin allows for a last frame that ends just past the limit.
    EXPECT_LE(secondsOf(out), 30.05) << "the 40 s it holds stop at 30";
}

// A clip filmed faster than the output's rate loses frames, not time: it
// keeps its length and its pictures stay with their sound.
TEST(MmsVideoBuilder, AFastClipKeepsItsLengthAndItsSound)
{
    TempFolder folder;
    const std::atomic_bool cancel {false};
    for (const int rate : {120, 240}) {
        // Five seconds at either rate, as 600 or 1200 frames. Were all 1200 kept and played at 60
        // a second, the pictures would run for 20 seconds against 5 of sound.
        const QString fast = clip(folder, u"fast%1.mp4"_s.arg(rate), 64, 48, {.frames = 5 * rate, .framesPerSecond = rate, .withSound = true});
        const auto result = video::build(fast, cancel, folder.file(u"cache"_s));
        const auto* built = std::get_if<mms::PendingAttachment>(&result);
        ASSERT_TRUE(built) << rate;
        const QString out
        = writeFile(folder, u"out.mp4"_s, QByteArray::fromBase64(built->attachment.base64EncodedFile.toLatin1()));
        const StreamSeconds seconds = streamSecondsOf(out);
        EXPECT_NEAR(seconds.video, 5.0, 0.1) << rate << " fps";
        EXPECT_NEAR(seconds.audio, 5.0, 0.1) << rate << " fps";
        // Two lengths can each be within 0.1 of 5 and still lie 0.2 apart, so they are compared
        // directly as well.
        EXPECT_NEAR(seconds.video, seconds.audio, 0.1) << rate << " fps: the pictures drift from their sound";
        EXPECT_LE(seconds.framesPerSecond, 60.5) << rate << " fps";
    }
}

TEST(MmsVideoBuilder, TurnsAPortraitClipUpright)
{
    TempFolder folder;
    const std::atomic_bool cancel {false};
    // Recorded sideways with the phone upright: the display matrix turns it.
    const QString portrait = clip(folder, u"upright.mp4"_s, 320, 240, {.frames = 10}, 90);
    const auto result = video::build(portrait, cancel, folder.file(u"cache"_s));
    const auto* built = std::get_if<mms::PendingAttachment>(&result);
    ASSERT_TRUE(built);
    // The preview has the sides swapped, 320x240 to 240x320, so the turn is in the pixels.
    EXPECT_EQ(built->preview.size(), QSize(240, 320));
}

TEST(MmsVideoBuilder, RefusesWhatIsNotAShortPlainClip)
{
    TempFolder folder;
    const std::atomic_bool cancel {false};
    // Lies beside the playlist below, so the name that the playlist gives leads to a real file.
    writeFile(folder, u"secret.txt"_s, "do not send");
    const QString fifo = folder.file(u"pipe.mp4"_s);
    // Nothing ever writes to this pipe, so a plain blocking open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        video::Error error;
    } cases[] = {
        {clip(folder, u"long.mp4"_s, 64, 48, {.frames = 753}), video::Error::tooLong}, // 30.12 s
        {writeFile(folder, u"notes.mp4"_s, "just some text\n"), video::Error::notAVideo},
        // A playlist that would read its neighbour into the MMS.
        {writeFile(folder, u"list.mp4"_s, "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nsecret.txt\n#EXT-X-ENDLIST\n"),
         video::Error::notAVideo},
        {writeFile(folder, u"empty.mp4"_s, {}), video::Error::notAVideo},
        {fifo, video::Error::unreadable},
        {folder.file(u"missing.mp4"_s), video::Error::unreadable},
    };
    for (const auto& c : cases) {
        const auto result = video::build(c.path, cancel, folder.file(u"cache"_s));
        ASSERT_TRUE(std::holds_alternative<video::Error>(result)) << c.path.toStdString();
        EXPECT_EQ(std::get<video::Error>(result), c.error) << c.path.toStdString();
    }
    EXPECT_EQ(video::errorText(video::Error::tooLong),
              u"That video is too long to send as an MMS.  Try a clip under 30 seconds.");
    EXPECT_EQ(video::errorText(video::Error::notAVideo), u"That file isn't a video that can be sent.");
    EXPECT_EQ(video::errorText(video::Error::tooLarge),
              u"That video is too large to send as an MMS, even after compressing.  Try a shorter clip.");
    EXPECT_FALSE(video::errorText(video::Error::cancelled));
    // A name with nothing before its extension gets a default stem.
    EXPECT_EQ(video::mp4FileName(u".mov"_s), u"video.mp4");
}

TEST(MmsVideoBuilder, TooLargeTwiceOrCancelledLeavesNoFile)
{
    TempFolder folder;
    const QString scratch = folder.file(u"cache"_s);
    // Neither encoding fits a cap this small.
    const QString noisy = clip(folder, u"noise.mp4"_s, 640, 480, {.frames = 300, .framesPerSecond = 10, .noisy = true});
    std::atomic_bool cancel {false};
    // The last argument replaces the usual cap with 2,000 bytes.
    const auto large = video::build(noisy, cancel, scratch, 2'000);
    ASSERT_TRUE(std::holds_alternative<video::Error>(large));
    EXPECT_EQ(std::get<video::Error>(large), video::Error::tooLarge);
    EXPECT_TRUE(leftNothing(scratch));

    // Cancelled while the first encoding is being written.
    std::optional<video::Result> result;
    // The worker writes `result` and this thread reads it only after join(), so it needs no lock;
    // `cancel` is shared while both run and is atomic.
    std::thread worker([&] { result = video::build(noisy, cancel, scratch); });
    // A build works in a folder of its own inside the scratch folder. The listing and the file
    // information are made anew on each poll, because QFileInfo remembers the size it first read.
    const auto writing = [&] {
        for (const QFileInfo& build : QDir(scratch).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QFileInfo(build.filePath() + u"/pass0.mp4"_s).size() > 0)
                return true;
        }
        return false;
    };
    // The answer is kept and asserted only after join(): a failed ASSERT returns at once, and
    // destroying a thread that is still joinable ends the whole program. Setting `cancel` first
    // keeps the join short.
    const bool seenWriting = nimbrel::testing::pollUntil(writing);
    cancel = true;
    worker.join();
    ASSERT_TRUE(seenWriting) << "the first encoding was never seen being written";
    ASSERT_TRUE(result && std::holds_alternative<video::Error>(*result));
    EXPECT_EQ(std::get<video::Error>(*result), video::Error::cancelled);
    EXPECT_TRUE(leftNothing(scratch));
}
