#include "model/PhotoDayGroup.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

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
    QList<PhotoDayGroup> days;
    walk(items, now, calendar, [&days](const QDateTime& id, const QString& label) { days.append({id, label, {}}); },
         [&days](const PhotoItem& item) { days.last().items.append(item); });
    return days;
}

void PhotoDayGroup::walk(const QList<PhotoItem>& items, const QDateTime& now, const DayCalendar& calendar,
                         const std::function<void(const QDateTime& id, const QString& label)>& day,
                         const std::function<void(const PhotoItem& item)>& item)
{
    const auto newer = [](const PhotoItem& a, const PhotoItem& b) { return a.takenAt > b.takenAt; };
    QList<PhotoItem> sorted = items;
    // The phone's listing mostly comes newest first already.
    if (!std::is_sorted(sorted.cbegin(), sorted.cend(), newer))
        std::stable_sort(sorted.begin(), sorted.end(), newer);
    // Sorted newest first, so an item's day is the last one seen or a new one;
    // time zones are asked once a day, not once a photo.
    std::optional<QDateTime> dayStart;
    QDateTime dayEnd;
    for (const PhotoItem& each : std::as_const(sorted)) {
        if (!dayStart || each.takenAt < *dayStart || each.takenAt >= dayEnd) {
            const QDate date = dateIn(each.takenAt, calendar);
            const QDateTime start = date.startOfDay(calendar.timeZone).toUTC();
            if (!dayStart || *dayStart != start)
                day(start, dayLabel(start, now, calendar));
            dayStart = start;
            dayEnd = date.addDays(1).startOfDay(calendar.timeZone).toUTC();
        }
        item(each);
    }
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
