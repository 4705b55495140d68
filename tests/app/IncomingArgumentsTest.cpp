/*
 * Checks how the program's arguments are taken apart: sortIncomingArguments parts links from
 * files, and parseLaunchOptions parts flags from the rest. Both are called directly with made-up
 * lists, and no program is started.
 */
#include "app/IncomingArguments.h"
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(IncomingArguments, SortsFilesFromUrlsKeepingTheRawText)
{
    // "notes.txt" is resolved against the folder given last, and "%20" in the file URL becomes a
    // space. The text one character over maxIncomingUrlLength and "file:relative" end up in
    // neither list.
    const IncomingArguments sorted = sortIncomingArguments(
        {QStringLiteral("SMS:+1555?body=Hi"), QStringLiteral("notes.txt"), QStringLiteral("file:///home/a/b%20c.png"),
         QStringLiteral("/srv/x"), QStringLiteral("tel:123"), QString(maxIncomingUrlLength + 1, u'x'),
         QStringLiteral("file:relative")},
        QStringLiteral("/home/a/here"));
    // The scheme is matched whatever its case, yet the text is kept as it came: "SMS:" is not
    // lowered to "sms:".
    EXPECT_EQ(sorted.urls, (QStringList {QStringLiteral("SMS:+1555?body=Hi"), QStringLiteral("tel:123")}));
    EXPECT_EQ(sorted.files, (QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/home/a/here/notes.txt")),
                                          QUrl::fromLocalFile(QStringLiteral("/home/a/b c.png")),
                                          QUrl::fromLocalFile(QStringLiteral("/srv/x"))}));

    // URIs from the bus are never paths.
    EXPECT_TRUE(sortIncomingArguments({QStringLiteral("/etc/passwd"), QStringLiteral("a.txt")}, std::nullopt).isEmpty());
}

TEST(LaunchOptions, ReadsTheFlagsAndLeavesTheRestInOrder)
{
    // The "--" ends the flags and is itself left out, so "--odd-name" after it counts as a plain
    // argument although it looks like a flag.
    const LaunchOptions options = parseLaunchOptions({QStringLiteral("--replace"), QStringLiteral("sms:1"),
                                                      QStringLiteral("--send-to-phone"), QStringLiteral("--"),
                                                      QStringLiteral("--odd-name")});
    EXPECT_TRUE(options.replace);
    EXPECT_TRUE(options.sendToPhone);
    EXPECT_FALSE(options.byTheBus);
    EXPECT_EQ(options.rest, (QStringList {QStringLiteral("sms:1"), QStringLiteral("--odd-name")}));
}

} // namespace
} // namespace nimbrel
