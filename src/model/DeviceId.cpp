/*
 * Checks the length first, then compares each UTF-16 unit with plain ASCII ranges, so accented
 * letters and digits of other scripts fail.
 */
#include "model/DeviceId.h"

namespace nimbrel {

bool isValidDeviceId(QStringView id)
{
    if (id.size() < 32 || id.size() > 38)
        return false;
    for (QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'_' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace nimbrel
