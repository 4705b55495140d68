/*
 * Decides when a model value may overwrite the text in a field. Bound values come in through
 * offered, typing through edited, and input method events through preeditChanged, which releases a
 * value held back during composition.
 */
#include "ui/kit/DraftKeeper.h"

#include "base/Observation.h"

#include <utility>

namespace nimbrel {

DraftKeeper::DraftKeeper(std::function<QString()> shown, std::function<void(const QString&)> show)
    : shown_(std::move(shown))
    , show_(std::move(show))
{
}

void DraftKeeper::bind(QObject* field, std::function<QString()> current, std::function<void(const QString&)> edited)
{
    report_ = std::move(edited);
    nimbrel::bind(field, [this, current = std::move(current)] {
        const QString value = current();
        Untracked untracked;
        offered(value);
    });
}

void DraftKeeper::offered(const QString& value)
{
    if (value == lastOffered_)
        return;
    // Recorded even while composing, so the same value offered again is not queued twice.
    lastOffered_ = value;
    if (composing_) {
        waiting_ = value;
        return;
    }
    waiting_.reset();
    if (value != shown_())
        show_(value);
}

void DraftKeeper::edited(const QString& value)
{
    // The user's edit outranks a held value, which is dropped before the owner is told.
    waiting_.reset();
    if (report_)
        report_(value);
}

void DraftKeeper::preeditChanged(const QString& preedit)
{
    const bool was = std::exchange(composing_, !preedit.isEmpty());
    // Only the step from composing to not composing goes on.
    if (!was || composing_)
        return;
    const std::optional<QString> waiting = std::exchange(waiting_, std::nullopt);
    if (waiting && *waiting != shown_())
        show_(*waiting);
}

} // namespace nimbrel
