/*
 * Checks how photo items are grouped by calendar day and how each day is worded. The time zone in
 * the `DayCalendar` decides where a day begins, and its locale supplies the month name. `labelOf`
 * turns the time a photo was taken into the start of its day before asking for a label, while the
 * grouping test passes in whole items and compares the order that comes back.
 */
#include "model/PhotoDayGroup.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

// Zone and locale are fixed here, so the expected labels don't depend on the settings of the
// machine running the tests.
const DayCalendar berlin {QCalendar(), QTimeZone("Europe/Berlin"), QLocale(QLocale::English, QLocale::UnitedStates)};

QDateTime local(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), berlin.timeZone);
}

QString labelOf(const QDateTime& taken, const QDateTime& now, const DayCalendar& calendar = berlin)
{
    // The zone conversion has to come before `date()`. 00:30 on March 10 in Berlin is 23:30 UTC on
    // March 9, so taking the date first would give the wrong day.
    const QDateTime day = taken.toTimeZone(calendar.timeZone).date().startOfDay(calendar.timeZone);
    return PhotoDayGroup::dayLabel(day, now, calendar);
}

} // namespace

TEST(PhotoDayGroup, LabelsTodayYesterdayAndOlderDays)
{
    const QDateTime now = local(2026, 3, 10, 13);
    EXPECT_EQ(labelOf(local(2026, 3, 10, 0, 1), now), u"Today"_s);
    EXPECT_EQ(labelOf(local(2026, 3, 9, 23, 59), now), u"Yesterday"_s);
    EXPECT_EQ(labelOf(local(2026, 3, 8, 12), now), u"March 8"_s);
    // The year is written only when it differs from the year of `now`; March 8 above has the same
    // year and goes without it.
    EXPECT_EQ(labelOf(local(2025, 3, 3, 12), now), u"March 3, 2025"_s);
    // Yesterday goes by neighbouring dates, so it still holds across a change of year.
    EXPECT_EQ(labelOf(local(2025, 12, 31, 20), local(2026, 1, 1, 8)), u"Yesterday"_s);
    // The day after the clocks go forward has 23 hours and is still yesterday.
    EXPECT_EQ(labelOf(local(2026, 3, 29, 1), local(2026, 3, 30, 23, 30)), u"Yesterday"_s);
    // Midnight in Berlin is still the previous day in UTC.
    EXPECT_EQ(labelOf(local(2026, 3, 10, 0, 30).toUTC(), now), u"Today"_s);

    // Only the locale differs from `berlin`. The month name is translated, but the month still
    // comes before the day number.
    const DayCalendar german {berlin.calendar, berlin.timeZone, QLocale(QLocale::German, QLocale::Germany)};
    EXPECT_EQ(labelOf(local(2026, 3, 8, 12), now, german), u"M\u00e4rz 8"_s);
}

TEST(PhotoDayGroup, GroupsNewestDayFirstAndNewestItemFirst)
{
    const auto item = [](const char* id, const QDateTime& taken) {
        return PhotoItem {.id = QString::fromUtf8(id), .takenAt = taken};
    };
    const QDateTime now = local(2026, 3, 10, 13);
    // The items are out of order on purpose, so both the order of the days and the order within a
    // day must come from the grouping.
    const QList<PhotoItem> items {
        item("mon-morning", local(2026, 3, 9, 8)), item("tue-noon", local(2026, 3, 10, 12)),
        item("sun", local(2026, 3, 8, 12)),        item("mon-night", local(2026, 3, 9, 22)),
        item("tue-dawn", local(2026, 3, 10, 1)),
    };
    const QList<PhotoDayGroup> groups = PhotoDayGroup::groups(items, now, berlin);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].label, u"Today"_s);
    // A group is identified by the midnight that starts its day in the calendar's zone, not by the
    // time of one of its items.
    EXPECT_EQ(groups[0].id, local(2026, 3, 10, 0));
    EXPECT_EQ(groups[0].items, (QList<PhotoItem> {items[1], items[4]}));
    EXPECT_EQ(groups[1].label, u"Yesterday"_s);
    EXPECT_EQ(groups[1].items, (QList<PhotoItem> {items[3], items[0]}));
    EXPECT_EQ(groups[2].label, u"March 8"_s);
    EXPECT_TRUE(PhotoDayGroup::groups({}, now, berlin).isEmpty());
}
