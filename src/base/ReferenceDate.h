#pragma once

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace nimbrel {

// Stored JSON keeps a point in time as seconds since 2001-01-01 00:00:00 UTC.
inline const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

inline double secondsSinceReferenceDate(const QDateTime& time)
{
    return double(referenceDate().msecsTo(time)) / 1000.0;
}

// A stored value out of any sensible range is clamped rather than overflowing.
inline QDateTime fromSecondsSinceReferenceDate(double seconds)
{
    if (!std::isfinite(seconds))
        return QDateTime();
    const double limit = 1e13; // about 317,000 years
    return referenceDate().addMSecs(qint64(std::clamp(seconds, -limit, limit) * 1000.0));
}

} // namespace nimbrel
