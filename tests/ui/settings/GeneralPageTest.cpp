/*
 * Drives the General settings page through a SettingsFixture and checks what it shows against what
 * reaches the stored settings, the shell, the login entry or the transport. State that the page
 * should open with is stored before the tab is opened, and later changes are followed by a turn of
 * the fixture so that the page can catch up. Results that arrive at a later moment, such as a
 * chosen folder or commands sent, are waited for with a limit of five seconds. The last test
 * leaves the page aside and looks for the share command's desktop entry in a list of folders.
 */
#include "SettingsFixture.h"

#include "model/MenuBarIconStyle.h"
#include "state/ReceivedFilesDestination.h"
#include "ui/common/ReceivedFolderChoice.h"
#include "ui/settings/ShareMenuSection.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/KitSwitch.h"

#include "support/Waiting.h"

#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace nimbrel::testing {
namespace {

const QString filesSection = QStringLiteral("Received Files");

TEST(GeneralPage, SectionsByState)
{
    struct Case {
        bool demo;
        bool paired;
    };
    // Demo and a paired phone together is the one combination not run.
    for (const Case& c : {Case {false, false}, Case {true, false}, Case {false, true}}) {
        SCOPED_TRACE(::testing::Message() << "demo " << c.demo << ", paired " << c.paired);
        SettingsFixture f;
        f.demo = c.demo;
        f.openOn(SettingsTab::general);
        EXPECT_EQ(f.shows(QStringLiteral("Demo")), c.demo);
        EXPECT_TRUE(f.shows(QStringLiteral("Startup")));
        EXPECT_TRUE(f.shows(QStringLiteral("Keyboard Shortcut")));
        EXPECT_TRUE(f.shows(QStringLiteral("Keep Your Phone Connected")));
        // Holds for the paired case too, because the phone is only paired further down. That way
        // the section has to appear on a page that is already open.
        EXPECT_FALSE(f.shows(QStringLiteral("Messages"))) << "no phone yet";
        if (c.demo) {
            f.click(f.named<ActionButton>(QStringLiteral("Exit Demo and Relaunch")));
            // Leaving the demo takes two effects together: the stored transport is changed, and
            // the shell is asked to relaunch exactly once.
            EXPECT_EQ(f.settings.text(QStringLiteral("transportPreference")), QStringLiteral("kde"));
            EXPECT_EQ(f.shell.relaunched, 1);
        }
        if (!c.paired)
            continue;
        f.pair();
        f.turn();
        EXPECT_EQ(f.rowTitles(QStringLiteral("Messages")),
                  QStringList({QStringLiteral("Restore deleted conversations"), QStringLiteral("Read/unread changes")}));
        // Each button's command reaches the transport, in the order pressed.
        f.click(f.named<ActionButton>(QStringLiteral("Restore")));
        f.click(f.named<ActionButton>(QStringLiteral("Reset")));
        const QList<DeviceCommand> expected {device_command::UnhideAllThreadsLocally {},
                                             device_command::ClearReadOverridesLocally {}};
        // Picks the two local commands out of everything sent, in the order sent, so other
        // commands in the transport's record don't disturb the comparison. The list is built anew
        // at each call, which lets the wait below see new arrivals.
        auto sentLocal = [&f] {
            QList<DeviceCommand> local;
            for (const DeviceCommand& command : f.transport.sentCommands) {
                if (std::holds_alternative<device_command::UnhideAllThreadsLocally>(command)
                    || std::holds_alternative<device_command::ClearReadOverridesLocally>(command))
                    local.append(command);
            }
            return local;
        };
        EXPECT_TRUE(spinUntil([&] { return sentLocal().size() == 2; }, std::chrono::seconds(5)));
        // The count alone would accept the same command twice or the two swapped; comparing the
        // lists does not.
        EXPECT_EQ(sentLocal(), expected);
        f.hub->resetDeviceState(); // the phone forgotten
        f.turn();
        EXPECT_FALSE(f.shows(QStringLiteral("Messages")));
    }
}

TEST(GeneralPage, TheStatusIconReadsRobotWhenAbsentAndNothingWhenUnknown)
{
    struct Case {
        // Without a value the key is left unwritten, which is a different case from a stored value
        // that isn't known.
        std::optional<QString> stored;
        QString chosen;
    };
    // An absent key falls back to Robot, but the unknown "satellite" leaves the picker without a
    // title instead of passing for the default.
    for (const Case& c : {Case {std::nullopt, QStringLiteral("Robot")}, Case {QStringLiteral("link"), QStringLiteral("Link")},
                          Case {QStringLiteral("satellite"), QString()}}) {
        SettingsFixture f;
        if (c.stored)
            f.settings.setText(menuBarIconStyleKey, *c.stored);
        f.openOn(SettingsTab::general);
        auto* picker = f.named<KitPicker>(QStringLiteral("Status icon"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->currentTitle(), c.chosen) << c.stored.value_or(QStringLiteral("absent")).toStdString();
    }
}

TEST(GeneralPage, AChosenFolderIsKeptAndOneThatCannotBeUsedSaysSo)
{
    SettingsFixture f;
    f.openOn(SettingsTab::general);
    EXPECT_EQ(f.rowTitles(filesSection), QStringList({QStringLiteral("Save to")}));
    EXPECT_TRUE(f.shows(QStringLiteral("Kept inside Nimbrel")));
    // This pointer is used up to the end of the test, so the button has to outlive the changes to
    // the rows around it.
    auto* choose = f.named<ActionButton>(QStringLiteral("Choose Folder\u2026"));

    // The refused folder comes first, so that the later success can also be seen to clear the
    // message.
    f.folderAnswer = f.folder.file(QStringLiteral("missing")); // no such folder
    f.click(choose);
    // The outcome of the wait is ignored because the next line checks the same thing and reports
    // it.
    spinUntil([&f] { return f.shows(QStringLiteral("Couldn't use that folder")); }, std::chrono::seconds(5));
    EXPECT_TRUE(f.shows(QStringLiteral("Couldn't use that folder")));
    // A refused folder must leave the key absent, not store a path that can't be used.
    EXPECT_FALSE(f.settings.text(ReceivedFilesDestination::folderPathKey));

    const QString good = f.folder.file(QStringLiteral("Received"));
    ASSERT_TRUE(QDir().mkpath(good));
    f.folderAnswer = good;
    f.click(choose);
    spinUntil([&f] { return f.settings.text(ReceivedFilesDestination::folderPathKey).has_value(); },
              std::chrono::seconds(5));
    f.turn();
    EXPECT_EQ(f.settings.text(ReceivedFilesDestination::folderPathKey), good);
    // Choosing a folder also answers the prompt about where files go, and the answer outlasts the
    // return to the default below.
    EXPECT_EQ(f.settings.flag(receivedFolderPromptDismissedKey), true);
    EXPECT_TRUE(f.shows(good));
    EXPECT_FALSE(f.shows(QStringLiteral("Couldn't use that folder")));
    // The reset row is there only while a folder is stored.
    EXPECT_EQ(f.rowTitles(filesSection), QStringList({QStringLiteral("Save to"), QStringLiteral("Reset location")}));

    // Use Default pressed from the keyboard hands focus to Choose Folder….
    auto* useDefault = f.named<ActionButton>(QStringLiteral("Use Default"));
    ASSERT_TRUE(useDefault);
    // Pressing the button removes the row it sits in, so the keyboard focus would be lost if it
    // weren't passed on.
    useDefault->setFocus(Qt::TabFocusReason);
    QTest::keyClick(useDefault, Qt::Key_Space);
    f.turn();
    EXPECT_FALSE(f.settings.text(ReceivedFilesDestination::folderPathKey));
    EXPECT_EQ(f.settings.flag(receivedFolderPromptDismissedKey), true) << "the question stays answered";
    EXPECT_EQ(f.rowTitles(filesSection), QStringList({QStringLiteral("Save to")}));
    EXPECT_TRUE(choose->hasFocus());
}

TEST(GeneralPage, OpenAtLoginWritesTheEntryAndFollowsOtherChanges)
{
    SettingsFixture f;
    f.openOn(SettingsTab::general);
    auto* toggle = f.named<KitSwitch>(QStringLiteral("Open at login"));
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isChecked());
    LoginItem& login = f.shell.loginItem();

    f.click(toggle);
    // The switch is checked against the file on disk, not only against its own state.
    EXPECT_TRUE(QFile::exists(login.entryPath()));
    EXPECT_TRUE(toggle->isChecked());
    f.click(toggle);
    EXPECT_FALSE(QFile::exists(login.entryPath()));
    EXPECT_FALSE(toggle->isChecked());

    // Goes through the shell's login item and not the switch, so the page has to notice a change
    // it did not make.
    login.setEnabled(true); // the pairing pane's offer, say
    f.turn();
    EXPECT_TRUE(toggle->isChecked());

    // Hidden by the desktop's own settings: read again when the program becomes active.
    QFile entry(login.entryPath());
    // Written behind the login item's back. The file still exists afterwards, so the switch can go
    // off only if the entry's content is read, where Hidden=true counts as no entry.
    ASSERT_TRUE(entry.open(QIODevice::Append));
    entry.write("Hidden=true\n");
    entry.close();
    EXPECT_TRUE(toggle->isChecked()) << "nothing polls";
    // Emitted by hand, so the test needs no real change of the active window.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    f.turn();
    EXPECT_FALSE(toggle->isChecked());
}

} // namespace
} // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

TEST(ShareMenuSection, OnWhileTheShareCommandsEntryIsInstalled)
{
    TempFolder home;
    const QString apps = home.file(QStringLiteral("applications"));
    ASSERT_TRUE(QDir().mkpath(apps));
    // The folder exists but is still empty, and the one before it in the list doesn't exist, which
    // must not count as a find.
    EXPECT_FALSE(shareCommandInstalled({home.file(QStringLiteral("none")), apps}));
    // An empty file is enough: the entry counts by its name and place, not by its content.
    QFile entry(apps + QStringLiteral("/com.tolvane.Quaylet.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    EXPECT_TRUE(shareCommandInstalled({home.file(QStringLiteral("none")), apps}));
}

} // namespace
} // namespace nimbrel::testing
