#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QUrl>
#include <QVersionNumber>

#include <functional>
#include <optional>

namespace nimbrel {

// A newer release as the update feed announces it: its version and the web
// page it is offered on. Nothing in it is ever downloaded or run.
struct UpdateOffer {
    QVersionNumber version;
    QUrl page;

    friend bool operator==(const UpdateOffer&, const UpdateOffer&) = default;
};

struct UpdateFeedAnswer {
    bool fetched = false;
    std::optional<UpdateOffer> offer; // only from a feed whose signature checked out
};

// Where the signed feed comes from: the network module, opened at the first check.
class UpdateFeedSource {
public:
    virtual ~UpdateFeedSource() = default;
    // Fetches `feed` and its signature (the same address plus ".sig") and
    // answers once, on the calling thread.
    virtual void check(const QUrl& feed, const QByteArray& publicKey, std::function<void(UpdateFeedAnswer)> done) = 0;
};

// The module's entry point.
inline constexpr char makeUpdateFeedSourceEntry[] = "nimbrel_make_update_feed_source";
using MakeUpdateFeedSource = UpdateFeedSource* (*)();

} // namespace nimbrel

Q_DECLARE_METATYPE(nimbrel::UpdateOffer)
