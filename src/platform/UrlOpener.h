#pragma once

#include <QUrl>

namespace nimbrel {

// Opens a web link in the desktop's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the link was not opened; only http and https links are.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace nimbrel
