// A 30 s 1080p clip made into an MMS video against its bare encoding pass
// at the same settings (no probe, poster, scratch folder or base64), in
// alternating rounds.
#include "media/MmsVideoBuilder.h"
#include "media/MmsVideoEncoding.h"
#include "support/TestVideo.h"
#include "support/Report.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cstdio>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    testing::TempFolder folder;
    const QString clip = folder.file(QStringLiteral("clip-1080p.mp4"));
    if (testing::writeTestVideo(clip, 1920, 1080, 0, 81, 90, 240, {.frames = 750, .withSound = true}).isEmpty()) {
        std::puts("could not write the clip");
        return 1;
    }
    const std::atomic_bool cancel {false};
    const auto probed = mms::video::probe(clip, cancel);
    if (!std::holds_alternative<mms::video::Clip>(probed)) {
        std::puts("could not read the clip");
        return 1;
    }
    const mms::video::Encoding first = mms::video::encodingsFor(std::get<mms::video::Clip>(probed).duration)[0];
    bench::Rounds rounds;
    for (int round = 0; round < 4; ++round) {
        auto start = Clock::now();
        const auto built = mms::video::build(clip, cancel, folder.file(QStringLiteral("cache")));
        const double figure = millisSince(start);
        start = Clock::now();
        const auto bare = mms::video::encode(clip, std::get<mms::video::Clip>(probed), first,
                                             folder.file(QStringLiteral("bare.mp4")), cancel);
        const double baseline = millisSince(start);
        if (!std::holds_alternative<mms::PendingAttachment>(built) || !std::holds_alternative<qint64>(bare)) {
            std::puts("the clip did not encode");
            return 1;
        }
        if (round >= 1) {
            rounds.figure.push_back(figure);
            rounds.baseline.push_back(baseline);
        }
    }
    return bench::reportAtMost("30 s 1080p clip into an MMS, vs bare pass", "ms", rounds, 1.1) ? 0 : 1;
}
