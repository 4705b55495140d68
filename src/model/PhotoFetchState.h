#pragma once

namespace nimbrel {

// A full-resolution fetch of one photo that is running or has failed; no
// entry for an item means neither.
enum class PhotoFetchState { downloading, failed };

} // namespace nimbrel
