#include "hub/EventSideEffects.h"
#include "hub/Sharing.h"
#include "ui/main-window/SectionPanes.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/KitCheckbox.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextField.h"
#include "PaneFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::PaneFixture;
namespace event = device_event;

namespace {
const QString queuedLine = u"Queued - sends when your phone reconnects."_s;
const QString failedLine = u"Not sent - reconnect to your phone and try again."_s;
const QString applyLatest = u"Apply Latest to This Computer"_s;

// Replaces whatever the field holds, because the old text is selected before the keys arrive. The
// ASSERT inside leaves just this helper and not the calling test, and it requires the return type
// void.
void type(PaneFixture& f, const QString& text)
{
    TextField* field = f.named<TextField>(u"Send text or a link to your phone"_s);
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    f.settle();
}
} // namespace

TEST(ClipboardPane, SendsTheDraftOnceAndSaysWhatBecameOfIt)
{
    PaneFixture f;
    f.openOn(AppSection::clipboard);
    IconButton* send = f.named<IconButton>(u"Send to phone"_s);
    ASSERT_TRUE(send);
    EXPECT_FALSE(send->isEnabled()) << "nothing typed";
    type(f, u"  \t "_s);
    EXPECT_FALSE(send->isEnabled()) << "only spaces";

    // Two quick presses while the phone has not answered: one share.
    f.transport.heldShare.emplace();
    type(f, u"https://example.org/a"_s);
    ASSERT_TRUE(send->isEnabled());
    f.click(send);
    EXPECT_FALSE(send->isEnabled());
    // The second press comes from the keyboard, so the guard has to cover the Return key as well
    // as the disabled button.
    QTest::keyClick(f.named<TextField>(u"Send text or a link to your phone"_s), Qt::Key_Return);
    f.settle();
    EXPECT_EQ(f.transport.sentShares.size(), 1);
    f.transport.heldShare->deliver(true);
    f.settle();
    EXPECT_TRUE(f.named<TextField>(u"Send text or a link to your phone"_s)->text().isEmpty()) << "sent: the draft goes";
    EXPECT_FALSE(f.shows(queuedLine));
    EXPECT_FALSE(f.shows(failedLine));

    // Not delivered: queued, the draft goes and the queued line stays while the queue holds it.
    f.transport.heldShare.reset();
    f.transport.shareResult = false;
    type(f, u"note to self & <b>bold</b>"_s);
    f.click(send);
    // The count includes the share from the first part of the test, so 2 means one new send.
    EXPECT_EQ(f.transport.sentShares.size(), 2);
    EXPECT_TRUE(f.named<TextField>(u"Send text or a link to your phone"_s)->text().isEmpty());
    EXPECT_TRUE(f.shows(queuedLine));
    f.screenshot(u"clipboard-queued-light"_s);

    // Offline: typing leaves the button off.
    f.apply(event::ReachabilityChanged {false});
    // The draft is not empty here, so it is the lost connection that keeps the button off.
    type(f, u"later"_s);
    EXPECT_FALSE(send->isEnabled());
}

TEST(ClipboardPane, ARefusedSendKeepsTheDraftAndSaysSoUntilTheNextEdit)
{
    // The hub refuses a share without a paired phone; the pane is made as if it had one.
    PaneFixture f;
    // The fixture opens without a phone, then reachability is forced on. Together with the pane
    // built below as if paired, this gives an enabled send button whose share the hub turns down.
    f.openOn(AppSection::clipboard, true, false);
    f.hubState().isReachable.set(true);
    // Declared before the pane, which is handed a reference to it through the context. Locals are
    // destroyed in reverse order, so the pane goes first.
    Worker worker;
    const PaneContext context {.theme = f.window->theme(), .hub = *f.hub, .images = f.images(), .worker = worker,
                               .settings = f.observed, .shell = f.shell};
    std::unique_ptr<QWidget> pane(makeSectionPane(context, AppSection::clipboard, true));
    pane->resize(520, 560);
    pane->show();
    f.turn();
    // Searches again on each use instead of keeping a pointer across the pane's updates.
    const auto field = [&] {
        return pane->findChild<TextField*>();
    };
    ASSERT_TRUE(field());
    field()->setFocus();
    QTest::keyClicks(field(), u"keep me"_s);
    f.turn();
    IconButton* send = nullptr;
    // Picks the button by its accessible name and keeps the previous result for the others, so
    // send stays null if none matches.
    for (IconButton* button : pane->findChildren<IconButton*>())
        send = button->accessibleName() == u"Send to phone" ? button : send;
    ASSERT_TRUE(send && send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    f.turn();
    EXPECT_TRUE(f.transport.sentShares.isEmpty());
    EXPECT_EQ(field()->text(), u"keep me");
    // A label that is not visible adds an empty string, so a failure line that exists but is
    // hidden does not count as shown.
    QStringList shown;
    for (TextLabel* label : pane->findChildren<TextLabel*>())
        shown.append(label->isVisibleTo(pane.get()) ? label->text() : QString());
    EXPECT_TRUE(shown.contains(failedLine));
    // This pane was made by the test and is its own top-level widget, so it is grabbed directly.
    pane->grab().toImage().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/clipboard-refused-dark.png"));
    // One added character is enough of an edit: the draft becomes \"keep me!\".
    QTest::keyClick(field(), Qt::Key_Exclam);
    f.turn();
    // Emptied first, or the failure line collected before the edit would still be found.
    shown.clear();
    for (TextLabel* label : pane->findChildren<TextLabel*>())
        shown.append(label->isVisibleTo(pane.get()) ? label->text() : QString());
    EXPECT_FALSE(shown.contains(failedLine)) << "the next edit clears it";
}

TEST(ClipboardPane, CopiesThroughTheHubAndMarksOnlyWhatWasCopied)
{
    PaneFixture f;
    f.openOn(AppSection::clipboard);
    // A reference into the fixture's world, with the newest item first. The test uses items 0 to
    // 2, hence the size check.
    const QList<ClipboardItem>& items = f.world.clipboard;
    ASSERT_GE(items.size(), 3);
    // The accessible name carries the item's kind and preview, so it identifies one row. It stops
    // matching while the row is marked as copied, which the checks further down rely on.
    const QString secondName = u"Copy link to this computer's clipboard, "_s + items[1].preview();
    IconButton* copySecond = f.named<IconButton>(secondName);
    ASSERT_TRUE(copySecond);
    EXPECT_TRUE(f.named<IconButton>(u"Copy phone number to this computer's clipboard, "_s + items[2].preview()));

    // A refused write marks nothing.
    f.desktopClipboard.accepts = false;
    f.click(copySecond);
    EXPECT_TRUE(f.desktopClipboard.written.isEmpty());
    EXPECT_FALSE(f.shows(u"Copied to this computer"_s));

    f.desktopClipboard.accepts = true;
    // Imitates the hub having copied the newest item by itself.
    f.hubState().lastAutoCopiedClipboardId.set(items[0].id);
    f.settle();
    EXPECT_TRUE(f.shows(u"Copied to this computer"_s)) << "the hub's own copy of the newest item";
    // Looked up again, since the state has changed since the first lookup.
    f.click(f.named<IconButton>(secondName));
    EXPECT_EQ(f.desktopClipboard.written, (QList<QString> {items[1].content}));
    EXPECT_FALSE(f.hubState().lastAutoCopiedClipboardId.peek()) << "the hub's mark is handed over";
    EXPECT_FALSE(f.shows(u"Copied to this computer"_s)) << "not the newest item: no mark by the button";
    EXPECT_TRUE(f.named<SymbolView>(u"Copied to this computer"_s)) << "the row's mark";
    EXPECT_FALSE(f.named<IconButton>(secondName));
    f.screenshot(u"clipboard-copied-light"_s);

    // The hub copies a newly arrived item by itself: both marks move to it.
    QList<ClipboardItem> newer = items;
    newer.prepend(ClipboardItem {u"clip-new"_s, u"fresh from the phone"_s, ClipboardKind::text, f.clock.now(), true});
    f.apply(event::ClipboardUpdated {newer});
    // Set after the item has arrived, so that the id names something already in the list.
    f.hubState().lastAutoCopiedClipboardId.set(u"clip-new"_s);
    f.settle();
    EXPECT_TRUE(f.shows(u"Copied to this computer"_s));
    EXPECT_TRUE(f.named<IconButton>(secondName)) << "the second row is unmarked again";

    // Apply Latest copies the newest, through the hub.
    f.click(f.named<BorderedButton>(applyLatest));
    // The earlier copy is still recorded, so only the last entry is compared.
    EXPECT_EQ(f.desktopClipboard.written.last(), u"fresh from the phone");
}

TEST(ClipboardPane, TheSettingsStoreTheirFlagAndChangeTheTexts)
{
    for (bool dark : {false, true}) {
        PaneFixture f;
        f.openOn(AppSection::clipboard, dark);
        EXPECT_TRUE(f.shows(u"Your phone shares its clipboard when you tap Send clipboard in its KDE Connect app.  Copy "
                            u"it to this computer here, or turn on Copy automatically."_s));
        // The box starts off, as the text before the click shows. One click must both store the
        // flag and swap the explanation.
        f.click(f.named<KitCheckbox>(u"Copy automatically"_s));
        EXPECT_EQ(f.settings.flag(EventSideEffects::autoCopyKey), true);
        EXPECT_TRUE(f.shows(u"When your phone shares its clipboard (Send clipboard in its KDE Connect app), it's copied "
                            u"to this computer right away, ready to paste."_s));
        const QString explanation = u"Text you copy on this computer goes to your phone's clipboard while it's connected.  "
                                    u"Copies your password manager marks as private stay on this computer."_s;
        // A send time is recorded while the box is still off, so the line about the last copy has
        // something to show once the box is ticked.
        f.hubState().lastMacCopySentAt.set(f.clock.now());
        f.settle();
        EXPECT_FALSE(f.shows(explanation));
        f.click(f.named<KitCheckbox>(u"Send copies from this computer automatically"_s));
        EXPECT_EQ(f.settings.flag(Sharing::autoSendKey), true);
        EXPECT_TRUE(f.shows(explanation));
        // The line ends in a time of day, so only its fixed beginning is matched.
        bool lastSent = false;
        for (const QString& line : f.shownTexts())
            lastSent = lastSent || line.startsWith(u"Your last copy was sent to your phone at ");
        EXPECT_TRUE(lastSent);
        f.screenshot(dark ? u"clipboard-settings-dark"_s : u"clipboard-settings-light"_s);

        // The inner braces are an empty item list: the phone stays connected but there is nothing
        // to apply.
        f.apply(event::ClipboardUpdated {{}});
        f.settle();
        EXPECT_TRUE(f.shows(u"Nothing Copied Yet"_s));
        EXPECT_FALSE(f.named<BorderedButton>(applyLatest)->isEnabled());
        f.screenshot(dark ? u"clipboard-empty-dark"_s : u"clipboard-empty-light"_s);
    }
}

// Without a phone neither the settings nor the draft field exist in the pane, which is stronger
// than their being disabled.
TEST(ClipboardPane, WithoutAPhoneOnlyOffersPairing)
{
    PaneFixture f;
    f.openOn(AppSection::clipboard, false, false);
    EXPECT_TRUE(f.shows(u"Pair an Android phone to share its clipboard here."_s));
    EXPECT_FALSE(f.named<KitCheckbox>(u"Copy automatically"_s));
    EXPECT_FALSE(f.named<TextField>(u"Send text or a link to your phone"_s));
    f.screenshot(u"clipboard-no-device-light"_s);
}
