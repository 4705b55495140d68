/*
 * Answers Read with 1 for the colour-scheme key when dark, otherwise 0, inside two nested
 * variants.
 */
#include "SchemePortal.h"

namespace nimbrel::testing {

QDBusVariant SchemePortal::Read(const QString& group, const QString& key)
{
    const uint scheme = group == u"org.freedesktop.appearance" && key == u"color-scheme" && dark_ ? 1 : 0;
    return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
}

} // namespace nimbrel::testing
