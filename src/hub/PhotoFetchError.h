#pragma once

#include <QUrl>

#include <variant>

namespace nimbrel {

// Why a wait for a photo's full-size file ended without one.
enum class PhotoFetchError {
    timedOut,     // no result within 60 s of the request
    failed,       // the phone could not deliver it, or a demo photo has no file
    superseded,   // a new photo listing replaced the one the photo came from
    disconnected, // the phone went away
};

using PhotoFileResult = std::variant<QUrl, PhotoFetchError>;

} // namespace nimbrel
