#include "ui/common/DirectUpdater.h"

#include "base/Log.h"

#include <QNetworkReply>

namespace nimbrel {

namespace {

bool isConfigured(const DirectUpdater::Config& config)
{
    return config.publicKey.size() == 32 && config.feed.isValid() && !config.running.isNull();
}

} // namespace

DirectUpdater::DirectUpdater(Config config, Clock& clock, Settings& settings, QObject* parent)
    : QObject(parent)
    , config_(std::move(config))
    , clock_(clock)
    , settings_(settings)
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

QString DirectUpdater::feedURLDescription() const
{
    return isConfigured(config_) ? config_.feed.toString() : QStringLiteral("not configured");
}

void DirectUpdater::scheduleNext()
{
    next_.reset();
    if (!started_ || !automatic_.peek() || !isConfigured(config_))
        return;
    std::chrono::nanoseconds delay = firstCheckDelay;
    if (const std::optional<QDateTime> last = lastUpdateCheckDate()) {
        const auto due = std::chrono::seconds(clock_.now().secsTo(last->addSecs(checkInterval.count() * 3600)));
        delay = std::max<std::chrono::nanoseconds>(delay, due);
    }
    next_ = clock_.schedule(delay, this, [this] { check(false); });
}

QNetworkReply* DirectUpdater::fetch(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxUpdateFeedBytes)
            reply->abort();
    });
    return reply;
}

void DirectUpdater::check(bool userInitiated)
{
    if (checking_ || !isConfigured(config_))
        return;
    checking_ = true;
    canCheck_.set(false);
    feedReply_ = fetch(config_.feed);
    signatureReply_ = fetch(QUrl(config_.feed.toString() + QStringLiteral(".sig")));
    for (QNetworkReply* reply : {feedReply_, signatureReply_}) {
        connect(reply, &QNetworkReply::finished, this, [this, userInitiated] {
            // Both replies report; the later of them ends the check.
            if (feedReply_ && signatureReply_ && feedReply_->isFinished() && signatureReply_->isFinished())
                finished(userInitiated);
        });
    }
}

void DirectUpdater::finished(bool userInitiated)
{
    const bool fetched = feedReply_->error() == QNetworkReply::NoError && signatureReply_->error() == QNetworkReply::NoError;
    const QByteArray feed = feedReply_->readAll();
    const auto signature = QByteArray::fromBase64Encoding(signatureReply_->readAll().trimmed(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    feedReply_->deleteLater();
    signatureReply_->deleteLater();
    feedReply_ = signatureReply_ = nullptr;
    checking_ = false;
    canCheck_.set(true);

    const std::optional<UpdateOffer> offer = fetched && signature.decodingStatus == QByteArray::Base64DecodingStatus::Ok
        ? verifiedUpdateOffer(feed, signature.decoded, config_.publicKey)
        : std::nullopt;
    if (fetched)
        settings_.setInteger(lastCheckKey, clock_.now().toSecsSinceEpoch());
    if (!offer) {
        qCWarning(logUpdates) << (fetched ? "the update feed was refused: bad signature or content"
                                               : "the update feed could not be fetched");
        if (userInitiated)
            Q_EMIT checkFailed();
    } else if (offer->version > config_.running) {
        qCInfo(logUpdates) << "a newer release is offered:" << offer->version.toString();
        Q_EMIT updateOffered(*offer);
    } else if (userInitiated) {
        Q_EMIT upToDate();
    }
    scheduleNext();
}

} // namespace nimbrel
