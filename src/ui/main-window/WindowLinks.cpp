/*
 * Decides by scheme which links may leave the window; a refused link never reaches
 * QDesktopServices.
 */
#include "ui/main-window/WindowLinks.h"

#include <QDesktopServices>

namespace nimbrel::window_links {

bool isOpenable(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    return scheme == u"mailto" || scheme == u"sms" || scheme == u"tel";
}

bool open(const QUrl& url)
{
    return isOpenable(url) && QDesktopServices::openUrl(url);
}

} // namespace nimbrel::window_links
