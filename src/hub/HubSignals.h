#pragma once

#include "model/ShareOutcomeReason.h"

#include <QtGlobal>

#include <optional>

// One-shot signals to the views: each carries a token one higher than the
// last, so a view that remembers the last token it acted on acts once per
// signal, even when two signals carry the same counts.
namespace nimbrel {

struct ReceivedFileSignal {
    qint64 token = 0;
    qint64 count = 0;
    friend bool operator==(const ReceivedFileSignal&, const ReceivedFileSignal&) = default;
};

struct ShareOutcomeSignal {
    qint64 token = 0;
    ShareOutcomeReason reason = ShareOutcomeReason::failed;
    qint64 count = 0;
    friend bool operator==(const ShareOutcomeSignal&, const ShareOutcomeSignal&) = default;
};

struct PhotoImportSignal {
    qint64 token = 0;
    qint64 imported = 0;
    qint64 failed = 0;
    bool wasCancelled = false;
    friend bool operator==(const PhotoImportSignal&, const PhotoImportSignal&) = default;
};

// The token after `previous` (1 for the first signal).
template <typename Signal>
qint64 nextToken(const std::optional<Signal>& previous)
{
    return previous ? previous->token + 1 : 1;
}

} // namespace nimbrel
