/*
 * Hands a URL to the desktop only if it is http or https with a host.
 */
#include "platform/linux/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace nimbrel {

bool DesktopUrlOpener::open(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace nimbrel
