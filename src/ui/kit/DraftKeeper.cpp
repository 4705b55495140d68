#include "ui/kit/DraftKeeper.h"

#include <utility>

namespace nimbrel {

std::optional<QString> DraftKeeper::offered(const QString& value, const QString& shown, bool composing)
{
    if (value == lastOffered_)
        return std::nullopt;
    lastOffered_ = value;
    if (composing) {
        waiting_ = value;
        return std::nullopt;
    }
    waiting_.reset();
    if (value == shown)
        return std::nullopt;
    return value;
}

void DraftKeeper::edited(const QString& value)
{
    waiting_.reset();
    if (report_)
        report_(value);
}

std::optional<QString> DraftKeeper::compositionEnded(const QString& shown)
{
    std::optional<QString> waiting = std::exchange(waiting_, std::nullopt);
    if (waiting && *waiting == shown)
        return std::nullopt;
    return waiting;
}

} // namespace nimbrel
