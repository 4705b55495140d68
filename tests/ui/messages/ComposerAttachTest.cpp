/*
 * Drives the message composer through attaching, refusing and sending, with the file chooser
 * answered by the test and the transport's result set by it. A test asks for an attachment, hands
 * a path or nothing to the waiting chooser with choose, then waits until the attachment is ready
 * or an alert stands. What was sent is read from the transport's record, and what a person sees
 * from the window's texts and buttons. A request must come before each choose, since an answer is
 * used up once given.
 */
#include "MessagesFixture.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/TextField.h"

#include <QImageWriter>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::MessagesFixture;
using nimbrel::testing::TempFolder;

namespace {
// The conversation with Maya open and the window's file chooser answered by the test.
struct AttachFixture : MessagesFixture {
    TempFolder folder;
    QStringList askedFilters;
    // The open chooser's callback, kept until choose calls it; empty while no request is waiting.
    std::function<void(std::optional<QString>)> answer;

    void openMaya()
    {
        openOn(AppSection::messages);
        // Opens no dialog: it notes the filters and keeps the callback, so the composer stays in
        // its waiting state for as long as the test likes.
        root().pickers().file = [this](const QString&, const QStringList& filters, QObject*,
                                       std::function<void(std::optional<QString>)> done) {
            askedFilters = filters;
            answer = std::move(done);
        };
        showThreads({thread(u"1"_s, u"Maya Chen"_s)});
        click(row(u"Maya Chen"_s));
        answer_(u"1"_s);
    }
    void answer_(const QString& id) { MessagesFixture::answer(id, {message(u"m1"_s, u"Photo?"_s, false)}); }
    QString photo(const QString& name)
    {
        // The content is PNG because the writer is told so, whatever ending the name has.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.file(name);
        EXPECT_TRUE(QImageWriter(path, "png").write(image));
        return path;
    }
    TextField* field() const
    {
        for (TextField* found : conversation()->findChildren<TextField*>()) {
            if (found->accessibleName() == u"Message")
                return found;
        }
        return nullptr;
    }
    void choose(std::optional<QString> path)
    {
        ASSERT_TRUE(answer);
        // Emptied before the call, so that a chooser opened from within the callback can store its
        // own answer, and a second choose without a new request stops at the check above.
        std::exchange(answer, nullptr)(std::move(path));
        settle();
    }
    bool alertShown() const
    {
        for (AlertCard* card : window->findChildren<AlertCard*>()) {
            if (card->isVisible())
                return true;
        }
        return false;
    }
    // True for either outcome, a pending attachment or a visible alert, so the caller must check
    // which one came. False once 10 s have passed with neither.
    bool waitForAttachment()
    {
        return nimbrel::testing::spinUntil([this] {
            settle();
            return conversation()->local().pending.peek().has_value() || alertShown();
        }, 10s);
    }
};
} // namespace

TEST(ComposerAttach, APhotoGoesWithTheNextSendAndStaysWhenItIsRefused)
{
    AttachFixture f;
    f.openMaya();
    ConversationView* view = f.conversation();
    view->attachPhoto();
    f.settle();
    EXPECT_EQ(f.askedFilters, QStringList {u"image/*"_s});
    f.choose(f.photo(u"IMG_0042.PNG"_s));
    ASSERT_TRUE(f.waitForAttachment());
    ASSERT_TRUE(view->local().pending.peek());
    // A PNG was chosen, yet the name now ends in jpg: the photo is converted before it is sent,
    // and the MIME type checked further down has to agree.
    EXPECT_TRUE(f.shows(u"IMG_0042.jpg"_s));
    EXPECT_TRUE(f.shows(u"Photo"_s));
    EXPECT_FALSE(f.named<IconButton>(u"Attach a photo or video"_s)->isEnabled()) << "one attachment at a time";
    EXPECT_TRUE(f.named<IconButton>(u"Send message"_s)->isEnabled()) << "sendable with no text";
    f.screenshot(u"composer-preview-light"_s);
    f.window->theme().forceScheme(true);
    f.screenshot(u"composer-preview-dark"_s);

    // Without a link an MMS is refused: the draft and the photo stay for another try.
    f.type(f.field(), u"Look"_s);
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    QTest::keyClick(f.field(), Qt::Key_Return);
    f.settle();
    EXPECT_TRUE(f.shows(u"Not sent - reconnect to your phone and try again."_s));
    EXPECT_EQ(f.field()->text(), u"Look");
    EXPECT_TRUE(view->local().pending.peek());

    f.transport.sendMessageDispatch = SendDispatch::sent;
    QTest::keyClick(f.field(), Qt::Key_Return);
    f.settle();
    // Both tries reached the transport's record, the refused one and this one, so last() is the
    // one that went out.
    ASSERT_EQ(f.transport.sentMessageAttachments.size(), 2);
    ASSERT_EQ(f.transport.sentMessageAttachments.last().size(), 1);
    EXPECT_EQ(f.transport.sentMessageAttachments.last()[0].mimeType, u"image/jpeg");
    EXPECT_EQ(f.transport.sentMessageAttachments.last()[0].fileName, u"IMG_0042.jpg");
    EXPECT_FALSE(view->local().pending.peek());
    EXPECT_EQ(f.field()->text(), QString());
    EXPECT_EQ(f.bubbles().last()->statusText(), u"Sending photo…") << "its preview stands in the transcript";
    f.screenshot(u"conversation-sending-photo-dark"_s);
}

// The file has a picture's name but plain text inside, so the refusal has to come from its content
// and not from its ending.
TEST(ComposerAttach, ErrorsShowTheirTextAndLeaveTheDraft)
{
    AttachFixture f;
    f.openMaya();
    ConversationView* view = f.conversation();
    f.type(f.field(), u"Draft"_s);
    view->attachPhoto();
    QFile notes(f.folder.file(u"notes.png"_s));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    // Closing flushes the text to disk before the composer is given the path.
    notes.close();
    f.choose(notes.fileName());
    // Ends on the alert here, as no attachment can come of this file.
    ASSERT_TRUE(f.waitForAttachment());
    auto* card = f.window->findChild<AlertCard*>();
    ASSERT_TRUE(card);
    bool said = false;
    for (TextLabel* label : card->findChildren<TextLabel*>())
        said = said || label->text() == u"Only images can be attached right now.";
    EXPECT_TRUE(said);
    f.click(card->buttons()[0]);
    EXPECT_FALSE(f.alertShown());
    EXPECT_EQ(f.field()->text(), u"Draft");

    // A video chooser cancelled: "Preparing video…" while it is open, then nothing.
    view->attachVideo();
    f.settle();
    EXPECT_EQ(f.askedFilters, QStringList {u"video/*"_s});
    EXPECT_TRUE(f.shows(u"Preparing video…"_s));
    EXPECT_FALSE(f.named<IconButton>(u"Send message"_s)->isEnabled()) << "no send while a video is prepared";
    // No path is how a cancelled chooser answers. The composer must leave its waiting state
    // without an alert and let another attachment be chosen.
    f.choose(std::nullopt);
    EXPECT_FALSE(f.shows(u"Preparing video…"_s));
    EXPECT_FALSE(f.alertShown());
    EXPECT_TRUE(f.named<IconButton>(u"Attach a photo or video"_s)->isEnabled());
}
