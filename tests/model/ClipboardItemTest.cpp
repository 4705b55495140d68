/*
 * Checks the one-line preview of clipboard text, the classifier that sorts text into kinds, and
 * the demo history. The demo test also ties the data to the classifier: the kind stored with each
 * sample must be the one its content would be given.
 */
#include "model/ClipboardItem.h"

#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace nimbrel;

namespace {

QString previewOf(const QString& content)
{
    return ClipboardItem {.content = content}.preview();
}

} // namespace

TEST(ClipboardItem, PreviewIsOneLineOfAtMostEightyCharacters)
{
    const QString eighty(80, u'x');
    // Eighty characters fit as they are; the eighty-first is cut and an ellipsis takes its place.
    EXPECT_EQ(previewOf(eighty), eighty);
    EXPECT_EQ(previewOf(eighty + u'y'), eighty + u'\u2026');
    // A run of spaces and newlines becomes one space and the ends are trimmed, so text of white
    // space alone gives an empty preview.
    EXPECT_EQ(previewOf(QStringLiteral("  one\n\n  two ")), QStringLiteral("one two"));
    EXPECT_EQ(previewOf(QStringLiteral(" \n ")), QString());
    // Character 80 is a space: it goes before the ellipsis.
    EXPECT_EQ(previewOf(QString(79, u'a') + QStringLiteral(" bcd")), QString(79, u'a') + u'\u2026');
    // Emoji count as one character each.
    const QString face = QStringLiteral("\U0001F600");
    // Each face takes two UTF-16 units, so the cut must fall after 160 units; counting units would
    // keep only 40 faces.
    EXPECT_EQ(previewOf(face.repeated(81)), face.repeated(80) + u'\u2026');
}

TEST(ClipboardItem, ClassifiesLinksThenMailThenPhoneNumbers)
{
    struct Case { const char* content; ClipboardKind kind; };
    // Links are tried first, so a web address with an @ in it is still a link. Mail needs a single
    // @, text before it, and a dot in the domain that is neither first nor last. Seven digits make
    // a phone number, six or sixteen do not, and letters rule it out.
    const Case cases[] = {
        {"  HTTPS://EXAMPLE.ORG  ", ClipboardKind::link},
        {"www.example.org", ClipboardKind::link},
        {"http://user@example.org", ClipboardKind::link},
        {"sam@mail.example.org", ClipboardKind::email},
        {"@example.org", ClipboardKind::text},
        {"sam@example", ClipboardKind::text},
        {"sam@.example.org", ClipboardKind::text},
        {"sam@example.org.", ClipboardKind::text},
        {"a@b@example.org", ClipboardKind::text},
        {"sam @example.org", ClipboardKind::text},
        {"+1 (555) 123-45", ClipboardKind::phoneNumber},
        {"1234567", ClipboardKind::phoneNumber},
        {"123456", ClipboardKind::text},
        {"1234567890123456", ClipboardKind::text},
        {"555 1234 ext 2", ClipboardKind::text},
        {"", ClipboardKind::text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyClipboardText(QString::fromUtf8(c.content)), c.kind) << c.content;
}

TEST(ClipboardItem, KindsKeepTheirRawText)
{
    for (ClipboardKind kind : allClipboardKinds)
        EXPECT_EQ(fromRawText<ClipboardKind>(rawText(kind)), kind);
    EXPECT_EQ(rawText(ClipboardKind::phoneNumber), QStringLiteral("phoneNumber"));
    EXPECT_EQ(fromRawText<ClipboardKind>(u"Link"), std::nullopt);
}

TEST(ClipboardItem, DemoHistoryIsMadeOnceWithItsKinds)
{
    nimbrel::testing::ManualClock clock;
    const QList<ClipboardItem>& items = ClipboardItem::demoHistory(clock);
    clock.advance(std::chrono::hours(5));
    // Comparing addresses proves that the same list is returned and not an equal one made anew
    // from the later clock.
    EXPECT_EQ(&ClipboardItem::demoHistory(clock), &items);
    ASSERT_EQ(items.size(), 6);
    // The first sample is 60 seconds old when made, so this recovers the moment the list was made,
    // without relying on this test's clock.
    const QDateTime madeAt = items[0].receivedAt.addSecs(60);
    const qint64 secondsAgo[] = {60, 720, 2'880, 7'800, 18'000, 90'000};
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].receivedAt, madeAt.addSecs(-secondsAgo[i]));
        EXPECT_EQ(classifyClipboardText(items[i].content), items[i].kind) << items[i].id.toStdString();
        EXPECT_FALSE(items[i].isLivePush);
    }
    EXPECT_EQ(items[5].id, QStringLiteral("c-note"));
    // This sample is long enough to be cut in a preview, and the one before it has several lines
    // to join.
    EXPECT_GT(items[5].content.size(), 80);
    EXPECT_TRUE(items[4].content.contains(u'\n'));
}
