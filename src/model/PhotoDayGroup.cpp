#include "model/PhotoDayGroup.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

namespace {

QDate dateIn(const QDateTime& time, const DayCalendar& calendar)
{
    return time.toTimeZone(calendar.timeZone).date();
}

QDateTime startOfDay(const QDateTime& time, const DayCalendar& calendar)
{
    return dateIn(time, calendar).startOfDay(calendar.timeZone).toUTC();
}

} // namespace

DayCalendar DayCalendar::current()
{
    return {QCalendar(), QTimeZone::systemTimeZone(), QLocale()};
}

QList<PhotoDayGroup> PhotoDayGroup::groups(const QList<PhotoItem>& items, const QDateTime& now,
                                           const DayCalendar& calendar)
{
    QList<PhotoItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PhotoItem& a, const PhotoItem& b) { return a.takenAt > b.takenAt; });
    QList<PhotoDayGroup> days;
    for (const PhotoItem& item : sorted) {
        const QDateTime day = startOfDay(item.takenAt, calendar);
        // Sorted newest first, so an item's day is the last one seen or a new one.
        if (days.isEmpty() || days.last().id != day)
            days.append({.id = day, .label = dayLabel(day, now, calendar)});
        days.last().items.append(item);
    }
    return days;
}

QString PhotoDayGroup::dayLabel(const QDateTime& day, const QDateTime& now, const DayCalendar& calendar)
{
    const QDate date = dateIn(day, calendar);
    const QDate today = dateIn(now, calendar);
    if (date == today)
        return QCoreApplication::translate("PhotoDayGroup", "Today");
    // Dates, not spans of 24 hours: a day of 23 or 25 hours is still one day.
    if (date == today.addDays(-1))
        return QCoreApplication::translate("PhotoDayGroup", "Yesterday");
    const bool sameYear = calendar.calendar.partsFromDate(date).year == calendar.calendar.partsFromDate(today).year;
    return calendar.locale.toString(date, sameYear ? u"MMMM d" : u"MMMM d, yyyy", calendar.calendar);
}

} // namespace nimbrel
