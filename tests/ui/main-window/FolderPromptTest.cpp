// The question where received files go, with choosers the test answers.
#include "base/Worker.h"
#include "state/ReceivedFilesDestination.h"
#include "ui/main-window/FolderPrompt.h"
#include "ui/kit/TextLabel.h"
#include "ui/common/Pickers.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::WindowFixture;

namespace {
// A window fixture with a FolderPrompt whose folder chooser is played by the test. The prompt is
// declared last and so destroyed first, while the worker and the pickers it was built with still
// exist.
struct PromptFixture : WindowFixture {
    Worker worker;
    std::optional<QString> startedAt;
    std::function<void(std::optional<QString>)> answer;
    // Opens no dialog: it keeps the folder the chooser was to start in and the callback, which
    // choose() calls later with the test's answer.
    Pickers pickers {.folder = [this](const QString& start, std::function<void(std::optional<QString>)> done) {
                         startedAt = start;
                         answer = std::move(done);
                     },
                     .files = {}};
    // Held by pointer so that it can be built in the constructor's body, once open() has run.
    std::unique_ptr<FolderPrompt> prompt;

    PromptFixture()
    {
        open();
        prompt = std::make_unique<FolderPrompt>(state(), pickers, worker);
    }
    bool shown() const { return state().showReceivedFolderPrompt.peek(); }
    void received() { prompt->filesReceived(ReceivedFileSignal {1, 1}); }
    // Waits for the chooser, then answers it and lets the check finish.
    void choose(std::optional<QString> folder)
    {
        prompt->chooseFolder();
        // The chooser need not be asked for within chooseFolder() itself, so this spins until the
        // callback has arrived.
        ASSERT_TRUE(nimbrel::testing::spinUntil([this] { return bool(answer); }, nimbrel::testing::patience));
        // The callback is taken out before it is called, so that a second choose() waits for its
        // own chooser and does not answer the old one again.
        auto done = std::exchange(answer, nullptr);
        done(folder);
    }
    bool settles(const std::function<bool()>& condition)
    {
        // The outcome of an answer may come after the callback has returned, so tests wait for it
        // here instead of checking once.
        return nimbrel::testing::spinUntil(condition, 5s);
    }
};
} // namespace

TEST(FolderPrompt, AsksOnceUntilAnsweredAndNeverWhenAFolderIsStored)
{
    PromptFixture f;
    // An empty signal means no file has arrived, and must not raise the question.
    f.prompt->filesReceived(std::nullopt);
    EXPECT_FALSE(f.shown());
    f.received();
    EXPECT_TRUE(f.shown());
    f.prompt->notNow();
    EXPECT_FALSE(f.shown());
    EXPECT_EQ(f.settings.flag(FolderPrompt::dismissedKey), true);
    f.received();
    EXPECT_FALSE(f.shown()) << "Not Now is for good";

    // A fresh fixture, whose question was not dismissed: the stored folder is then the one reason
    // left for it to stay away.
    PromptFixture g;
    g.settings.setText(ReceivedFilesDestination::folderPathKey, g.folder.path());
    g.received();
    EXPECT_FALSE(g.shown()) << "a folder chosen in Settings keeps it away";
}

TEST(FolderPrompt, ACancelledChoiceEndsTheAskingAndAChosenFolderIsStored)
{
    PromptFixture f;
    // The question has to be up first, or waiting for it to go would succeed at once and prove
    // nothing.
    f.received();
    f.choose(std::nullopt);
    ASSERT_TRUE(f.settles([&] { return !f.shown(); }));
    // Cancelling the chooser leaves the same mark as Not Now and stores no folder.
    EXPECT_EQ(f.settings.flag(FolderPrompt::dismissedKey), true);
    EXPECT_FALSE(f.settings.contains(ReceivedFilesDestination::folderPathKey));
    ASSERT_TRUE(f.startedAt);
    EXPECT_TRUE(f.startedAt->endsWith(QStringLiteral("/Downloads"))) << f.startedAt->toStdString();

    PromptFixture g;
    g.received();
    const QString chosen = g.folder.file(QStringLiteral("Received"));
    // The folder is created before it is chosen, since one that does not exist is refused.
    QDir().mkpath(chosen);
    g.choose(chosen);
    ASSERT_TRUE(g.settles([&] { return !g.shown(); }));
    EXPECT_EQ(g.settings.text(ReceivedFilesDestination::folderPathKey), chosen);
    EXPECT_FALSE(g.prompt->choiceFailed.peek());
}

TEST(FolderPrompt, AFolderThatCannotBeUsedSaysSoAndKeepsTheQuestion)
{
    for (const char* kind : {"missing", "file"}) {
        PromptFixture f;
        f.received();
        QString chosen = f.folder.file(QStringLiteral("nowhere"));
        // Wrapped in a QByteArray to compare the characters; two plain char pointers would be
        // compared by address.
        if (QByteArray(kind) == "file") {
            // Opening for writing creates the file, so the chosen path exists but is no folder. It
            // is closed with the block and stays on disk.
            QFile plain(chosen);
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        }
        f.choose(chosen);
        ASSERT_TRUE(f.settles([&] { return f.prompt->choiceFailed.peek(); })) << kind;
        EXPECT_TRUE(f.shown()) << "the prompt stays up to be answered again";
        EXPECT_FALSE(f.settings.contains(ReceivedFilesDestination::folderPathKey));
        // The card says why, and a second choice may succeed.
        std::unique_ptr<QWidget> card(f.prompt->makeCard(f.window->theme()));
        // A label counts as visible only when its parents are shown, so the card must be on screen
        // before the search.
        card->show();
        f.turn();
        bool said = false;
        for (TextLabel* label : card->findChildren<TextLabel*>())
            said = said || (label->text() == u"Couldn't use that folder" && label->isVisible());
        EXPECT_TRUE(said) << kind;
        // The same prompt is answered again, now with a folder that exists: the earlier failure
        // must not block it.
        f.choose(f.folder.path());
        ASSERT_TRUE(f.settles([&] { return !f.shown(); }));
        EXPECT_EQ(f.settings.text(ReceivedFilesDestination::folderPathKey), f.folder.path());
    }
}
