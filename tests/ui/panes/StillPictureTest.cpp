// The still picture of each pane: menus as labels, sliders as bars, fields as
// their placeholder, and nothing that waits on the clock or says the phone is
// offline.
#include "NotificationsFixture.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/KitProgressBar.h"
#include "ui/kit/KitSlider.h"
#include "ui/kit/TextField.h"
#include "ui/kit/TextLabel.h"
#include "ui/panes/CallsPane.h"
#include "ui/panes/ClipboardPane.h"
#include "ui/panes/ContactsPane.h"
#include "ui/panes/MediaPane.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::NotificationsFixture;
namespace event = device_event;

namespace {

// Makes two players with Music as the current one. Its position, 50,000 of 200,000, and its volume
// of 25 are chosen to give the same fraction, a quarter.
MediaState playingMusic(const Clock& clock)
{
    MediaPlayer music {.name = u"Music"_s, .title = u"Harbour Lights"_s, .isPlaying = true, .canPlay = true,
                       .canPause = true, .canSeek = true, .lengthMs = 200'000, .positionMs = 50'000, .volume = 25};
    // Stamped in seconds, with the milliseconds kept as a fraction, from the clock passed in, so
    // the position's age is counted on the fixture's clock and not on the machine's.
    music.positionAsOf = double(clock.now().toMSecsSinceEpoch()) / 1000;
    return MediaState {.players = {music, {.name = u"Podcasts"_s}}, .currentPlayerName = music.name};
}

// The pane's still picture, over a paired phone that has sent `events`.
struct Still : NotificationsFixture {
    // Belongs to the derived struct, so it is destroyed before the fixture beneath it, from whose
    // context it was made.
    std::unique_ptr<QWidget> pane;

    // Pairs and applies the events while the phone is reachable, and sets the wanted reachability
    // last. An offline pane therefore still has data to draw, and is not merely empty.
    QWidget& show(QWidget* (*make)(const PaneContext&, bool), const QList<DeviceEvent>& events, bool reachable)
    {
        pairReachable();
        for (const DeviceEvent& e : events)
            apply(e);
        apply(event::ReachabilityChanged {reachable});
        pane.reset(make(context(true), true));
        pane->resize(640, 560);
        nimbrel::testing::showActive(*pane);
        // Handling one event can post another, so a few rounds are run before the lists are laid
        // out, and one more after that.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (KeyedList* list : pane->findChildren<KeyedList*>())
            list->layoutNow();
        QCoreApplication::processEvents();
        return *pane;
    }
    // Collects the labels that would be seen if the pane itself were, which leaves out hidden
    // parts without depending on the window being on screen.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const TextLabel* label : pane->findChildren<TextLabel*>()) {
            if (label->isVisibleTo(pane.get()) && !label->text().isEmpty())
                texts.append(label->text());
        }
        return texts;
    }
};

} // namespace

TEST(StillPicture, ShowsFieldsAsTheirPlaceholderAndNoControlNoteOrTimer)
{
    struct Case {
        const char* pane;
        QWidget* (*make)(const PaneContext&, bool);
        bool reachable; // offline, each live pane would say so
        // Empty for panes where no placeholder is looked for.
        QString placeholder;
    };
    const ContactDirectory directory({{.uid = u"1"_s, .name = u"Maya Chen"_s, .numbers = {u"+44 20 7946 0832"_s}}});
    const QList<Case> cases {
        {"media, on line", makeMediaPane, true, {}},
        {"media, offline", makeMediaPane, false, {}},
        {"calls, offline", makeCallsPane, false, {}},
        {"contacts, offline", makeContactsPane, false, u"Search Contacts"_s},
        {"clipboard", makeClipboardPane, true, u"Send text or a link to your phone\u2026"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        Still f;
        DemoWorld world = DemoWorld::fresh(f.clock);
        // Each case gets the same four kinds of state, so the cases differ only in the pane that
        // is made, its reachability and the placeholder expected.
        QWidget& pane = f.show(c.make,
                               {event::MediaUpdated {playingMusic(f.clock)}, event::CallsUpdated {world.telephony},
                                event::ClipboardUpdated {world.clipboard}, event::ContactsUpdated {directory}},
                               c.reachable);
        EXPECT_FALSE(pane.findChild<TextField*>());
        EXPECT_FALSE(pane.findChild<KitSlider*>());
        EXPECT_FALSE(pane.findChild<KitPicker*>());
        const QStringList texts = f.shownTexts();
        EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(u"Phone offline"_s); }))
            << texts.join(u" | "_s).toStdString();
        if (!c.placeholder.isEmpty()) {
            EXPECT_TRUE(texts.contains(c.placeholder)) << texts.join(u" | "_s).toStdString();
        }
        // Time here is the fixture's clock, so a timer left on it would show that the picture
        // still means to change by itself.
        EXPECT_EQ(f.clock.pendingTimers(), 0);
    }
}

TEST(StillPicture, DrawsMediaAsBarsUnderTheShownPlayersName)
{
    Still f;
    QWidget& pane = f.show(makeMediaPane, {event::MediaUpdated {playingMusic(f.clock)}}, true);
    QList<double> bars;
    for (const KitProgressBar* bar : pane.findChildren<KitProgressBar*>())
        bars.append(bar->fraction());
    std::sort(bars.begin(), bars.end());
    // 50,000 / 200,000 and 25 / 100 are both exactly 0.25 in binary, so the doubles can be
    // compared without a tolerance. The list also fixes the number of bars at two.
    EXPECT_EQ(bars, (QList<double> {0.25, 0.25})) << "the phone's position and volume, a quarter each";
    EXPECT_TRUE(f.shownTexts().contains(u"Music"_s));
    // The player that isn't current must leave no trace, as a still picture has no menu to hold
    // its name.
    EXPECT_FALSE(f.shownTexts().contains(u"Podcasts"_s));
}
