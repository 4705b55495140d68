#include "model/PhotoDayGroup.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

namespace {

QDate dateIn(const QDateTime& time, const DayCalendar& calendar)
{
    return time.toTimeZone(calendar.timeZone).date();
}

} // namespace

DayCalendar DayCalendar::current()
{
    return {QCalendar(), QTimeZone::systemTimeZone(), QLocale()};
}

QList<PhotoDayGroup> PhotoDayGroup::groups(const QList<PhotoItem>& items, const QDateTime& now,
                                           const DayCalendar& calendar)
{
    const auto newer = [](const PhotoItem& a, const PhotoItem& b) { return a.takenAt > b.takenAt; };
    QList<PhotoItem> sorted = items;
    // The phone's listing mostly comes newest first already.
    if (!std::is_sorted(sorted.cbegin(), sorted.cend(), newer))
        std::stable_sort(sorted.begin(), sorted.end(), newer);
    QList<PhotoDayGroup> days;
    // Sorted newest first, so an item's day is the last one seen or a new one;
    // time zones are asked once a day, not once a photo.
    QDateTime dayEnd;
    for (const PhotoItem& item : sorted) {
        if (days.isEmpty() || item.takenAt < days.last().id || item.takenAt >= dayEnd) {
            const QDate date = dateIn(item.takenAt, calendar);
            const QDateTime day = date.startOfDay(calendar.timeZone).toUTC();
            if (days.isEmpty() || days.last().id != day)
                days.append({.id = day, .label = dayLabel(day, now, calendar)});
            dayEnd = date.addDays(1).startOfDay(calendar.timeZone).toUTC();
        }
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
