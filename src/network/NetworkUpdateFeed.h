#pragma once

#include "model/UpdateFeedSource.h"

#include <QNetworkAccessManager>

class QNetworkReply;

namespace nimbrel {

// The feed and its signature over HTTP(S) (or from a file), each cut off past
// the feed's size limit; the offer only from a feed whose signature checks out.
class NetworkUpdateFeed : public UpdateFeedSource {
public:
    void check(const QUrl& feed, const QByteArray& publicKey, std::function<void(UpdateFeedAnswer)> done) override;

private:
    QNetworkReply* fetch(const QUrl& url);

    QNetworkAccessManager network_;
};

} // namespace nimbrel
