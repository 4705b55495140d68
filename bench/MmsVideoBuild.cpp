// A 30 s 1080p clip made into an MMS video against a bare libav transcode of
// the same clip at the same settings, in alternating rounds.
#include "media/MmsVideoBuilder.h"
#include "support/BareTranscode.h"
#include "support/TestVideo.h"
#include "support/Report.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdio>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

// Fractional milliseconds from a steady clock, which changes to the system time do not disturb.
double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    testing::TempFolder folder;
    const QString clip = folder.file(QStringLiteral("clip-1080p.mp4"));
    // An empty result means the clip was not written, and there is nothing to measure.
    if (testing::writeTestVideo(clip, 1920, 1080, 0, 81, 90, 240, {.frames = 750, .withSound = true}).isEmpty()) {
        std::puts("could not write the clip");
        return 1;
    }
    const std::atomic_bool cancel {false};
    // The bare transcode takes its size limits and bitrate from the first encoding listed for 30
    // s, so both sides aim at the same output. A missing bitrate is passed as 0.
    const mms::video::Encoding first = mms::video::encodingsFor(std::chrono::seconds(30))[0];
    const bench::TranscodeSettings settings {first.maxWidth, first.maxHeight, first.videoBitrate.value_or(0)};
    bench::Rounds rounds;
    for (int round = 0; round < 4; ++round) {
        auto start = Clock::now();
        const auto built = mms::video::build(clip, cancel, folder.file(QStringLiteral("cache")));
        const double figure = millisSince(start);
        start = Clock::now();
        const bool bare = bench::bareTranscode(clip.toStdString(), folder.file(QStringLiteral("bare.mp4")).toStdString(),
                                               settings);
        const double baseline = millisSince(start);
        // Checked after both clocks are read. One failed encode ends the run, since its time would
        // not be that of a finished video.
        if (!std::holds_alternative<mms::PendingAttachment>(built) || !bare) {
            std::puts("the clip did not encode");
            return 1;
        }
        // Round 0 only warms up, leaving three pairs from four rounds.
        if (round >= 1) {
            rounds.figure.push_back(figure);
            rounds.baseline.push_back(baseline);
        }
    }
    return bench::reportAtMost("30 s 1080p clip into an MMS, vs bare libav transcode", "ms", rounds, 1.1) ? 0 : 1;
}
