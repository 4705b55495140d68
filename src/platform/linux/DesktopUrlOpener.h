#pragma once

#include "platform/UrlOpener.h"

namespace nimbrel {

// The desktop's own opener (a portal or xdg-open, as Qt finds it); nothing
// goes through a shell, and only web links are opened.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

} // namespace nimbrel
