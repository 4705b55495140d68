#pragma once

#include "model/PhotoItem.h"

#include <QCalendar>
#include <QList>
#include <QLocale>
#include <QTimeZone>

#include <functional>

namespace nimbrel {

// The calendar, time zone and locale that photo days are counted and named in.
struct DayCalendar {
    QCalendar calendar;
    QTimeZone timeZone;
    QLocale locale;

    // The user's: the system's time zone and the current locale.
    static DayCalendar current();
};

// One day of the photo grid; its identity is `id`, the start of the day.
struct PhotoDayGroup {
    QDateTime id;
    QString label;
    QList<PhotoItem> items; // newest first

    friend bool operator==(const PhotoDayGroup&, const PhotoDayGroup&) = default;

    // The items by day, newest day first.
    static QList<PhotoDayGroup> groups(const QList<PhotoItem>& items, const QDateTime& now,
                                       const DayCalendar& calendar);
    // The same days walked without a copy of any item: `day` at the start of
    // each, then `item` for each of its items.
    static void walk(const QList<PhotoItem>& items, const QDateTime& now, const DayCalendar& calendar,
                     const std::function<void(const QDateTime& id, const QString& label)>& day,
                     const std::function<void(const PhotoItem& item)>& item);

    // "Today", "Yesterday", "March 3" this year, "March 3, 2024" otherwise; the
    // order of the fields is the same in every locale, the month's name is the
    // locale's.
    static QString dayLabel(const QDateTime& day, const QDateTime& now, const DayCalendar& calendar);
};

} // namespace nimbrel
