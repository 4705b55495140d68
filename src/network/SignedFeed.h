#pragma once

#include "model/UpdateFeedSource.h"

#include <optional>

namespace nimbrel {

// The feed is a small JSON document, {"version": "1.2.0", "page": "https://…"},
// signed with Ed25519 over its exact bytes. Nothing of it is read before the
// signature checks out against `publicKey` (32 raw bytes); an unsigned,
// wrongly signed, over-long or malformed feed, or a page that is not https,
// gives nothing.
inline constexpr qsizetype maxUpdateFeedBytes = 64 * 1024;
std::optional<UpdateOffer> verifiedUpdateOffer(const QByteArray& feed, const QByteArray& signature,
                                               const QByteArray& publicKey);

} // namespace nimbrel
