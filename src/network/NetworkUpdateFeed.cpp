/*
 * Fetches an update feed and its detached signature side by side and answers once through a
 * callback. check starts both requests through fetch, and one lambda, connected to both replies,
 * waits until the two are finished. The feed is handed to verification only when both downloads
 * succeeded and the signature decoded as Base64.
 */
#include "network/NetworkUpdateFeed.h"

#include "network/SignedFeed.h"

#include <QNetworkReply>

#include <memory>
#include <utility>

namespace nimbrel {

QNetworkReply* NetworkUpdateFeed::fetch(const QUrl& url)
{
    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    // An aborted reply ends with an error and still emits finished, so an oversized download comes
    // out as fetched being false and does not leave check waiting.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxUpdateFeedBytes)
            reply->abort();
    });
    return reply;
}

void NetworkUpdateFeed::check(const QUrl& feed, const QByteArray& publicKey, std::function<void(UpdateFeedAnswer)> done)
{
    QNetworkReply* feedReply = fetch(feed);
    // The suffix goes on the end of the whole URL text: feed.json is paired with feed.json.sig.
    QNetworkReply* signatureReply = fetch(QUrl(feed.toString() + QStringLiteral(".sig")));
    // Both replies report, the first may find the other finished too: one answer only.
    auto pending = std::make_shared<std::function<void(UpdateFeedAnswer)>>(std::move(done));
    const auto finished = [feedReply, signatureReply, publicKey, pending] {
        if (!*pending || !feedReply->isFinished() || !signatureReply->isFinished())
            return;
        UpdateFeedAnswer answer;
        answer.fetched = feedReply->error() == QNetworkReply::NoError && signatureReply->error() == QNetworkReply::NoError;
        const auto signature = QByteArray::fromBase64Encoding(signatureReply->readAll().trimmed(),
                                                              QByteArray::AbortOnBase64DecodingErrors);
        if (answer.fetched && signature.decodingStatus == QByteArray::Base64DecodingStatus::Ok)
            answer.offer = verifiedUpdateOffer(feedReply->readAll(), signature.decoded, publicKey);
        feedReply->deleteLater();
        signatureReply->deleteLater();
        // The shared callback is emptied before it is called, so a second finished signal stops at
        // the first test above.
        const auto answerNow = std::exchange(*pending, nullptr);
        answerNow(std::move(answer));
    };
    QObject::connect(feedReply, &QNetworkReply::finished, feedReply, finished);
    QObject::connect(signatureReply, &QNetworkReply::finished, signatureReply, finished);
}

} // namespace nimbrel
