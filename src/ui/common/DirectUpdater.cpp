/*
 * Checks an update feed on a timer or on request and reports the outcome through signals.
 * scheduleNext() arms one timer, check() asks the source, and finished() records the result and
 * arms the timer again. Without a complete configuration no check runs.
 */
#include "ui/common/DirectUpdater.h"

#include "base/Log.h"

namespace nimbrel {

namespace {

bool isConfigured(const DirectUpdater::Config& config)
{
    return config.publicKey.size() == 32 && config.feed.isValid() && !config.running.isNull();
}

} // namespace

DirectUpdater::DirectUpdater(Config config, Clock& clock, Settings& settings, OpenSource openSource, QObject* parent)
    : QObject(parent)
    , config_(std::move(config))
    , clock_(clock)
    , settings_(settings)
    , openSource_(std::move(openSource))
{
    canCheck_.set(isConfigured(config_));
    automatic_.set(settings_.flag(automaticChecksKey).value_or(true));
}

void DirectUpdater::start()
{
    if (started_)
        return;
    started_ = true;
    scheduleNext();
}

void DirectUpdater::setAutomaticallyChecksForUpdates(bool on)
{
    if (on == automatic_.peek())
        return;
    settings_.setFlag(automaticChecksKey, on);
    automatic_.set(on);
    scheduleNext();
}

std::optional<QDateTime> DirectUpdater::lastUpdateCheckDate() const
{
    const std::optional<qint64> seconds = settings_.integer(lastCheckKey);
    if (!seconds)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
}

std::optional<QString> DirectUpdater::feedURL() const
{
    return isConfigured(config_) ? std::optional(config_.feed.toString()) : std::nullopt;
}

// Dropping the old timer first means that at most one is pending, and that switching automatic
// checks off cancels it.
void DirectUpdater::scheduleNext()
{
    next_.reset();
    if (!started_ || !automatic_.peek() || !isConfigured(config_))
        return;
    std::chrono::nanoseconds delay = firstCheckDelay;
    if (const std::optional<QDateTime> last = lastUpdateCheckDate()) {
        // With an interval of 24 hours and a last check 20 hours ago, 86400 less 72000 leaves
        // 14400 seconds. An overdue check gives a negative number, and firstCheckDelay wins.
        const auto due = std::chrono::seconds(clock_.now().secsTo(last->addSecs(checkInterval.count() * 3600)));
        delay = std::max<std::chrono::nanoseconds>(delay, due);
    }
    next_ = clock_.schedule(delay, this, [this] { check(false); });
}

void DirectUpdater::check(bool userInitiated)
{
    // A timer that fires during a check is simply lost; finished() arms a new one.
    if (checking_ || !isConfigured(config_))
        return;
    if (!source_)
        source_ = openSource_();
    // Without a source the empty answer counts as a failed fetch, and opening is tried again at
    // the next check.
    if (!source_) {
        finished(userInitiated, {});
        return;
    }
    checking_ = true;
    canCheck_.set(false);
    source_->check(config_.feed, config_.publicKey,
                   [this, userInitiated](const UpdateFeedAnswer& answer) { finished(userInitiated, answer); });
}

void DirectUpdater::finished(bool userInitiated, const UpdateFeedAnswer& answer)
{
    checking_ = false;
    canCheck_.set(true);
    // A feed that was fetched but refused also counts as a check. A failed fetch keeps the old
    // date, so the next try is not put off by a full interval.
    if (answer.fetched)
        settings_.setInteger(lastCheckKey, clock_.now().toSecsSinceEpoch());
    if (!answer.offer) {
        qCWarning(logUpdates) << (answer.fetched ? "the update feed was refused: bad signature or content"
                                                 : "the update feed could not be fetched");
        if (userInitiated)
            Q_EMIT checkFailed();
    } else if (answer.offer->version > config_.running) {
        qCInfo(logUpdates) << "a newer release is offered:" << answer.offer->version.toString();
        Q_EMIT updateOffered(*answer.offer);
    } else if (userInitiated) {
        Q_EMIT upToDate();
    }
    scheduleNext();
}

} // namespace nimbrel
