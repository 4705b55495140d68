/*
 * Builds the Updates section of the settings as a layout item whose getters and actions call
 * straight into the updater. The toggle, the last check's caption and the button's enabled state
 * are lambdas that hold a reference to the updater, so it has to outlive the item. The button's
 * tooltip and the note about the feed are different: their texts are put together once, when the
 * section is built.
 */
#include "ui/settings/UpdatesPane.h"

#include "ui/common/DirectUpdater.h"
#include "ui/settings/SettingsRows.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace nimbrel {

using namespace layout;
using namespace settings_rows;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("UpdatesPane", text);
}

// A medium date: the locale's long form with the month abbreviated and no weekday.
QString mediumDate(const QLocale& locale, const QDate& date)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Takes out the weekday with the punctuation and spaces after it: "dddd, MMMM d, yyyy" becomes
    // "MMMM d, yyyy", and the next line makes that "MMM d, yyyy". A lone d is the day of the month
    // and stays.
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // A weekday at the end of the format leaves the space before it behind, hence the trim.
    return locale.toString(date, format.trimmed());
}

} // namespace

QString lastCheckText(const std::optional<QDateTime>& lastCheck)
{
    if (!lastCheck)
        return tr("Nimbrel has not checked for updates yet.");
    const QLocale locale;
    // Converted before the date and the time are split, so both belong to the same local day:
    // 23:30 UTC is 01:30 of the next day at UTC+2.
    const QDateTime local = lastCheck->toLocalTime();
    return tr("Last checked %1.").arg(mediumDate(locale, local.date()) + u' '
                                      + locale.toString(local.time(), QLocale::ShortFormat));
}

layout::Item updatesPane(DirectUpdater& updater)
{
    // Read again on every redraw: a check that ends changes whether one can start.
    auto lastCheck = [&updater] {
        updater.canCheckForUpdates();
        return lastCheckText(updater.lastUpdateCheckDate());
    };
    return section(
        tr("Updates"), std::nullopt,
        {row(tr("Check automatically"), tr("Let Nimbrel look for new versions in the background."), fixed(true),
             toggle(tr("Check for updates automatically"), [&updater] { return updater.automaticallyChecksForUpdates(); },
                    [&updater](bool on) { updater.setAutomaticallyChecksForUpdates(on); })
                 .tooltip(tr("Turn background update checks on or off.  Nimbrel only tells you about a new version; it "
                             "never installs one itself."))),
         row(tr("Check now"), std::function<QString()>(lastCheck), fixed(false),
             actionButton(tr("Check for Updates"), false, [&updater] { updater.checkForUpdates(); })
                 .enabled([&updater] { return updater.canCheckForUpdates(); })
                 .tooltip(tr("Check %1 right now for a newer version of Nimbrel.").arg(updater.updateSiteHost()))),
         contentRow(fixed(false), note(updater.feedURL()
                                           ? tr("News of updates comes from %1 and is ignored unless it carries "
                                                "TOLVANE APPS' signature.")
                                                 .arg(*updater.feedURL())
                                           : tr("No update check is set up in this build of Nimbrel.")))});
}

} // namespace nimbrel
