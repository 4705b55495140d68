/*
 * Joins the translated kind and the item's age at the clock's now into one label, such as "Photo,
 * 5m ago".
 */
#include "model/PhotoItem.h"

#include "model/RelativeAgeText.h"

#include <QCoreApplication>

namespace nimbrel {

QString PhotoItem::caption(const Clock& clock) const
{
    const QString kind = isVideo ? QCoreApplication::translate("PhotoItem", "Video")
                                 : QCoreApplication::translate("PhotoItem", "Photo");
    return kind + QStringLiteral(", ") + relativeAgeText(takenAt, clock);
}

} // namespace nimbrel
