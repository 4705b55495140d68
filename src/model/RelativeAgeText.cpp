/*
 * Words an age in its largest whole unit and drops the remainder. The form that takes a date
 * reduces it to minutes and leaves the wording to the other.
 */
#include "model/RelativeAgeText.h"

#include <QCoreApplication>

namespace nimbrel {

QString relativeAgeText(qint64 minutes)
{
    if (minutes < 1)
        return QCoreApplication::translate("RelativeAgeText", "now");
    if (minutes < 60)
        return QCoreApplication::translate("RelativeAgeText", "%1m ago").arg(minutes);
    // 119 minutes reads "1h ago" and 1439 reads "23h ago"; days begin at 1440.
    if (minutes < 1440)
        return QCoreApplication::translate("RelativeAgeText", "%1h ago").arg(minutes / 60);
    return QCoreApplication::translate("RelativeAgeText", "%1d ago").arg(minutes / 1440);
}

QString relativeAgeText(const QDateTime& date, const Clock& clock)
{
    // Integer division truncates toward zero, as the count must.
    return relativeAgeText(date.msecsTo(clock.now()) / 60'000);
}

} // namespace nimbrel
