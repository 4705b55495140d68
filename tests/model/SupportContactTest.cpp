/*
 * Checks what goes into a support request: the mail link, the diagnostics text and the notice
 * shown after copying. The diagnostics are tested with values filled in by hand, where the whole
 * text can be compared, and with those of the running build, where only the architecture is known
 * in advance.
 */
#include "model/SupportContact.h"

#include <QSysInfo>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(SupportContact, MailLinkEncodesEverythingThatWouldEndAField)
{
    // Left bare, "&" would start a new field, "#" would end the query and "%" would begin an
    // escape, so these must be encoded, as must the line break. "@", "/" and ":" may stay as they
    // are.
    const auto url = SupportContact::mailtoURL(u"Help & tips + more?"_s, u"Line 1\nuser@host/a:b #5 = 50%"_s);
    ASSERT_TRUE(url);
    // The encoded form is compared because the readable forms of a `QUrl` can decode some escapes
    // and hide a mistake.
    EXPECT_EQ(url->toEncoded(),
              "mailto:" + SupportContact::address().toUtf8()
                  + "?subject=Help%20%26%20tips%20%2B%20more%3F&body=Line%201%0Auser@host/a:b%20%235%20%3D%2050%25");
    // Letters outside ASCII are escaped as their UTF-8 bytes, two for each here. An empty body
    // still leaves its field in the link.
    EXPECT_EQ(SupportContact::mailtoURL(u"Gr\u00fc\u00dfe"_s, {})->toEncoded(),
              "mailto:" + SupportContact::address().toUtf8() + "?subject=Gr%C3%BC%C3%9Fe&body=");
}

TEST(SupportContact, DiagnosticsTextHasSixLines)
{
    const SupportContact::Diagnostics diagnostics {
        .appVersion = u"1.4"_s,
        .build = u"77"_s,
        .edition = u"Direct download"_s,
        .osVersion = u"Debian GNU/Linux 12 (bookworm)"_s,
        .architecture = u"arm64"_s,
        .notifications = DesktopNotificationAuthorization::authorized,
        .phoneLink = LinkState::reconnecting,
        .paired = true,
    };
    // The whole text is compared, so a change to the wording, the order of the lines or the line
    // breaks fails here.
    EXPECT_EQ(diagnostics.text(), u"--- Diagnostics (please keep this) ---\n"
                                  "Nimbrel 1.4 (build 77), Direct download\n"
                                  "System: Debian GNU/Linux 12 (bookworm) (arm64)\n"
                                  "Notifications: granted\n"
                                  "Phone paired: yes\n"
                                  "Phone link: reconnecting"_s);

    // The remaining permission states; `authorized` is covered by the full text above.
    const std::pair<DesktopNotificationAuthorization, const char*> permissions[] = {
        {DesktopNotificationAuthorization::notDetermined, "not asked yet"},
        {DesktopNotificationAuthorization::denied, "not granted"},
        {DesktopNotificationAuthorization::asking, "asked, no answer yet"},
        {DesktopNotificationAuthorization::noStyle, "granted, banners set not to show"},
        {DesktopNotificationAuthorization::unavailable, "unknown"},
    };
    for (const auto& [permission, text] : permissions) {
        // Only the permission is set. The other fields keep their defaults, which must read as an
        // unpaired phone with its link offline.
        const SupportContact::Diagnostics unreachableHub {.notifications = permission};
        EXPECT_TRUE(unreachableHub.text().endsWith(
            u"\nNotifications: "_s + QString::fromUtf8(text) + u"\nPhone paired: no\nPhone link: offline"_s));
    }
}

// The architecture is the one this program was built for, not a fixed name.
TEST(SupportContact, DiagnosticsOfThisBuildNameItsRealArchitecture)
{
#if defined(__x86_64__)
    const QString expected = u"x86_64"_s;
#elif defined(__aarch64__)
    // The text uses "arm64" where the compiler macro says aarch64, so the name has to be mapped.
    const QString expected = u"arm64"_s;
#elif defined(__i386__)
    const QString expected = u"i386"_s;
#else
    // For other processors the name Qt reports for the build is expected unchanged.
    const QString expected = QSysInfo::buildCpuArchitecture();
#endif
    const auto diagnostics = SupportContact::Diagnostics::ofThisBuild(DesktopNotificationAuthorization::authorized,
                                                                      LinkState::connected, true);
    EXPECT_EQ(diagnostics.architecture, expected);
    EXPECT_FALSE(diagnostics.appVersion.isEmpty());
    EXPECT_FALSE(diagnostics.build.isEmpty());
    // The parentheses and the line break tie the match to the end of the system line, so the name
    // appearing elsewhere doesn't count.
    EXPECT_TRUE(diagnostics.text().contains(u" ("_s + expected + u")\n"_s));
}

TEST(SupportContact, CopiedNoticeNamesTheMailProgramWhenKnown)
{
    const QString address = SupportContact::address();
    // The first argument chooses between "report" and "message". A known mail program adds the
    // offer to open a ready email; without one the sentence ends after the address.
    EXPECT_EQ(SupportContact::copiedNotice(true, u"Thunderbird"_s),
              u"Nimbrel copied your report, with this computer's details.  Paste it into an email to "_s + address
                  + u", or open it as a ready email in Thunderbird."_s);
    EXPECT_EQ(SupportContact::copiedNotice(false, std::nullopt),
              u"Nimbrel copied your message, with this computer's details.  Paste it into an email to "_s + address
                  + u"."_s);
    EXPECT_TRUE(address.endsWith(u".example"_s));
}
