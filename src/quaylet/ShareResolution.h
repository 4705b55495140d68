#pragma once

#include "quaylet/ShareCommandLine.h"

#include <QString>

#include <optional>

namespace nimbrel {

class BoundedInput;

// What a share request comes to: the trimmed link or text, or why there is none.
struct ShareResolution {
    std::optional<QString> payload;
    bool isURL = false;
    // Standard input held more than the phone takes.
    bool tooLong = false;

    friend bool operator==(const ShareResolution&, const ShareResolution&) = default;
};

// The passes, in order: the link, else the file, else standard input; the
// first that applies decides, whatever it finds. Reads the disk and waits on
// `input`, so it runs on a worker; `input` may be null when no text is read.
ShareResolution resolveShare(const ShareRequest& request, const QString& folder, BoundedInput* input);

} // namespace nimbrel
