/*
 * Checks bindings: functions that run once when bound, note which observables they read through
 * get(), and run again from the event loop after one of those changes. Changes within one turn are
 * merged into one rerun, so the tests turn the loop between a change and the check of its effect.
 * runCount() includes the first run. The last test follows the same path from a write to Settings
 * through ObservedSettings to the binding.
 */
#include "base/Observation.h"
#include "base/ObservedSettings.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <memory>

using nimbrel::Binding;
using nimbrel::Observable;

namespace {
void turnEventLoop()
{
    QCoreApplication::processEvents();
}
} // namespace

TEST(Observation, ABindingRunsOnceAtFirstAndOncePerTurnAfterABurstOfChanges)
{
    Observable<int> count(1);
    Observable<QString> name(QStringLiteral("Pixel"));
    QObject owner;
    QString seen;
    auto* binding = nimbrel::bind(&owner, [&] { seen = name.get() + QString::number(count.get()); });
    EXPECT_EQ(seen, u"Pixel1");
    EXPECT_EQ(binding->runCount(), 1);

    count.set(2);
    count.set(3);
    name.set(QStringLiteral("Fold"));
    EXPECT_EQ(seen, u"Pixel1") << "nothing reruns inside the turn that changed the values";
    turnEventLoop();
    // Three changes to two sources gave a single rerun, which saw only the final values; the 2 in
    // between was never read.
    EXPECT_EQ(seen, u"Fold3");
    EXPECT_EQ(binding->runCount(), 2);

    count.set(3); // equal: no change
    turnEventLoop();
    EXPECT_EQ(binding->runCount(), 2);
}

TEST(Observation, AnInPlaceChangeNotifiesEvenWhenItEndsWhereItBegan)
{
    Observable<QList<int>> list(QList<int> {1});
    QObject owner;
    auto* binding = nimbrel::bind(&owner, [&] { list.get(); });
    // set() ignores an equal value, but modify() notifies without comparing, so appending and
    // removing the same item still causes a rerun.
    list.modify([](QList<int>& items) {
        items.append(2);
        items.removeLast();
    });
    turnEventLoop();
    EXPECT_EQ(binding->runCount(), 2);
    EXPECT_EQ(list.peek(), (QList<int> {1}));
}

TEST(Observation, ABindingFollowsOnlyWhatItsLastRunRead)
{
    Observable<bool> showName(true);
    Observable<QString> name(QStringLiteral("a"));
    Observable<QString> number(QStringLiteral("1"));
    QObject owner;
    QString seen;
    // Only one branch is read in each run. The first run depends on showName and name; after
    // showName turns false, the rerun depends on showName and number instead.
    auto* binding = nimbrel::bind(&owner, [&] { seen = showName.get() ? name.get() : number.get(); });

    number.set(QStringLiteral("2"));
    turnEventLoop();
    EXPECT_EQ(binding->runCount(), 1) << "the number was not read";

    showName.set(false);
    turnEventLoop();
    EXPECT_EQ(seen, u"2");
    name.set(QStringLiteral("b"));
    turnEventLoop();
    EXPECT_EQ(binding->runCount(), 2) << "the name is no longer read";

    {
        // An untracked read must not disturb what the binding already follows: the next change of
        // number still reruns it.
        nimbrel::Untracked untracked;
        (void)number.get();
    }
    number.set(QStringLiteral("3"));
    turnEventLoop();
    EXPECT_EQ(seen, u"3");
}

TEST(Observation, BindingsAndSourcesMayDieInEitherOrder)
{
    auto owner = std::make_unique<QObject>();
    auto value = std::make_unique<Observable<int>>(0);
    int runs = 0;
    nimbrel::bind(owner.get(), [&] { (void)value->get(); ++runs; });
    value->set(1);
    owner.reset(); // a pending rerun dies with its binding
    turnEventLoop();
    value->set(2);
    turnEventLoop();
    EXPECT_EQ(runs, 1);

    QObject other;
    auto* binding = nimbrel::bind(&other, [&] { (void)value->get(); ++runs; });
    // The end of a source is not a change. A rerun here would go through the pointer that has just
    // become null.
    value.reset();
    turnEventLoop();
    EXPECT_EQ(binding->runCount(), 1);
}

TEST(Observation, ABindingThatReadASettingRunsAgainWhenAnyWriterChangesIt)
{
    nimbrel::testing::TempFolder folder;
    nimbrel::Settings settings(folder.file(QStringLiteral("a.conf")));
    nimbrel::ObservedSettings observed(settings);
    QObject owner;
    QString mode;
    auto* binding = nimbrel::bind(&owner, [&] {
        mode = observed.text(QStringLiteral("appearance.accentMode")).value_or(QStringLiteral("neutral"));
    });

    // A key the binding did not read causes no rerun, though it is in the same settings.
    settings.setText(QStringLiteral("appearance.customHex"), QStringLiteral("#112233"));
    turnEventLoop();
    EXPECT_EQ(binding->runCount(), 1);

    // Written through Settings itself, not through the observing wrapper, which must notice it all
    // the same.
    settings.setText(QStringLiteral("appearance.accentMode"), QStringLiteral("custom"));
    turnEventLoop();
    EXPECT_EQ(mode, u"custom");
    EXPECT_EQ(binding->runCount(), 2);
}
