/*
 * Pins how a phone's answer to a browse request becomes either a usable mount or one specific
 * error. The helpers start from a complete, valid answer and replace single keys, so each case
 * shows the effect of its own change. Resolution picks the host, then checks port, credentials and
 * roots, and the order matters when several things are wrong. The remaining tests cover root
 * names, the choice of the photo folder, the redacted description and lenient decoding.
 */
#include "protocol/SFTPResolvedMount.h"

#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::jsonObject;
namespace error = sftp_mount_error;

namespace {
// A complete answer as the phone writes it, with some keys replaced.
SFTPMountBody answer(const char* replacing = "{}")
{
    QJsonObject body = jsonObject(R"({"ip":"192.168.1.20","port":1739,"user":"kdeconnect","password":"Xy12Xy12Xy12Xy12Xy12Xy12Xy12",)"
                                  R"("path":"/storage/emulated/0","multiPaths":["/storage/emulated/0"],"pathNames":["Internal storage"]})");
    const QJsonObject changes = jsonObject(replacing);
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        // A null in the replacements removes the key, so these tests express a missing field as
        // null.
        if (change.value().isNull())
            body.remove(change.key());
        else
            body.insert(change.key(), change.value());
    }
    // The dereference relies on decode returning a body for any replacement. That holds because
    // malformed fields become absent and do not fail the body.
    return *SFTPMountBody::decode(body);
}

// The default link address ends in .7 and the answer's own in .20, so the resolved host reveals
// which of the two was used.
SFTPMountResolution resolve(const char* replacing, std::optional<QString> paired = QStringLiteral("192.168.1.7"))
{
    return SFTPResolvedMount::resolve(answer(replacing), paired);
}

// Gives nullopt for an error, so a plain truth check on the result also tells whether resolving
// succeeded.
std::optional<QString> hostOf(const SFTPMountResolution& resolution)
{
    if (const auto* mount = std::get_if<SFTPResolvedMount>(&resolution))
        return mount->host;
    return std::nullopt;
}

// Wraps an error in the result type so that both sides of a comparison have the same type.
SFTPMountResolution failure(SFTPMountError error) { return error; }
} // namespace

TEST(SFTPResolvedMount, ResolvesTheAnswerOfAModernPhone)
{
    const auto resolution = resolve("{}");
    ASSERT_TRUE(std::holds_alternative<SFTPResolvedMount>(resolution));
    const auto& mount = std::get<SFTPResolvedMount>(resolution);
    EXPECT_EQ(mount.host, QStringLiteral("192.168.1.7"));
    EXPECT_EQ(mount.port, 1739);
    EXPECT_EQ(mount.roots, (QList<SFTPRoot> {{QStringLiteral("/storage/emulated/0"), QStringLiteral("Internal storage")}}));
    // A single storage root that neither is a camera folder nor has a photo-like name gives no
    // photo root.
    EXPECT_EQ(mount.photosRoot, std::nullopt);
}

TEST(SFTPResolvedMount, UsesThePhonesOwnAddressOnlyWithoutALinkAddress)
{
    // The phone's "ip" can name the wrong interface, so the link's address wins.
    EXPECT_EQ(hostOf(resolve(R"({"ip":"8.8.8.8"})")), QStringLiteral("192.168.1.7"));
    // The link address is trimmed before use.
    EXPECT_EQ(hostOf(resolve(R"({"ip":"10.0.0.9"})", QStringLiteral(" 192.168.1.7\n"))), QStringLiteral("192.168.1.7"));
    EXPECT_EQ(resolve(R"({"ip":"8.8.8.8"})", std::nullopt), failure(error::NoReachableHost {}));
    // A blank link address counts as none, and the phone's address is trimmed as well.
    EXPECT_EQ(hostOf(resolve(R"({"ip":" 192.168.1.20 "})", QStringLiteral("  "))), QStringLiteral("192.168.1.20"));

    struct Case { const char* ip; bool local; };
    // 172.16 to 172.31 is private and 172.32 is just outside. Leading zeros, a missing part, 256
    // and a plus sign all make the text no valid address here. Zone suffixes and upper case are
    // fine for IPv6. The last case shows that starting with "fd" and containing a colon is not
    // enough to be a local IPv6 address.
    for (const Case& c : {Case {"10.1.2.3", true}, Case {"127.0.0.1", true}, Case {"169.254.9.9", true},
                          Case {"172.16.0.1", true}, Case {"172.31.255.255", true}, Case {"172.32.0.1", false},
                          Case {"192.168.001.2", false}, Case {"192.168.1", false}, Case {"192.168.1.256", false},
                          Case {"+10.0.0.1", false}, Case {"phone.local", false}, Case {"::ffff:192.168.1.2", false},
                          Case {"fe80::1%wlan0", true}, Case {"FD00::5", true}, Case {"::1", true},
                          Case {"2001:db8::1", false}, Case {"fd.example.com:22", false}})
        EXPECT_EQ(SFTPResolvedMount::isLocalNetworkHost(QString::fromUtf8(c.ip)), c.local) << c.ip;
}

TEST(SFTPResolvedMount, ReportsTheFirstProblemInOrder)
{
    // Port 1 is invalid too, yet the phone's own message wins, with its whitespace trimmed.
    EXPECT_EQ(resolve(R"({"errorMessage":" Permission denied \n","port":1})"), failure(error::PhoneReported {QStringLiteral("Permission denied")}));
    // A message of nothing but whitespace is no error, and the mount still resolves.
    EXPECT_TRUE(hostOf(resolve(R"({"errorMessage":" \n "})")));
    // 1738 and 1765 lie just outside the accepted range, one on each side.
    EXPECT_EQ(resolve(R"({"port":1738})"), failure(error::InvalidPort {1738}));
    EXPECT_EQ(resolve(R"({"port":1765})"), failure(error::InvalidPort {1765}));
    // A missing port gives the same error as a bad one, but without a number in it.
    EXPECT_EQ(resolve(R"({"port":null})"), failure(error::InvalidPort {}));
    EXPECT_EQ(resolve(R"({"port":"1739"})"), resolve("{}"));
    // The fraction is cut off, giving 1739. Rounding would give 1740, and the results would
    // differ.
    EXPECT_EQ(resolve(R"({"port":1739.6})"), resolve("{}"));
    EXPECT_EQ(resolve(R"({"port":1764})").index(), 0u);
    EXPECT_EQ(resolve(R"({"password":""})"), failure(error::MissingCredentials {}));
    // A numeric password is treated as missing, not turned into text, unlike the port, which may
    // arrive as a string.
    EXPECT_EQ(resolve(R"({"password":12345})"), failure(error::MissingCredentials {}));
    EXPECT_EQ(resolve(R"({"user":null})"), failure(error::MissingCredentials {}));
    // Credentials are used exactly as sent. A user of one space is kept, although hosts and
    // messages are trimmed.
    EXPECT_EQ(std::get<SFTPResolvedMount>(resolve(R"({"user":" "})")).user, QStringLiteral(" "));
    // Once multiPaths has entries it is decisive: even if all are blank, "path" is not used
    // instead. An empty list does fall back to "path", as the next test shows.
    EXPECT_EQ(resolve(R"({"multiPaths":["",""],"path":"/sdcard"})"), failure(error::NoRoots {}));
    EXPECT_EQ(resolve(R"({"multiPaths":null,"path":null})"), failure(error::NoRoots {}));
}

TEST(SFTPResolvedMount, NamesRootsAndFindsThePhotos)
{
    // Names go with paths by their original position. The blank second path is dropped along with
    // its name " ", so "  SD " still reaches the third path and is trimmed. The fourth has no name
    // and takes its last folder, "Camera".
    const auto roots = SFTPResolvedMount::rootsFrom(answer(
        R"({"multiPaths":["/storage/emulated/0","","/storage/1234-ABCD/DCIM/","/x/DCIM/Camera"],"pathNames":["Phone"," ","  SD "]})"));
    EXPECT_EQ(roots, (QList<SFTPRoot> {{QStringLiteral("/storage/emulated/0"), QStringLiteral("Phone")},
                                       {QStringLiteral("/storage/1234-ABCD/DCIM/"), QStringLiteral("SD")},
                                       {QStringLiteral("/x/DCIM/Camera"), QStringLiteral("Camera")}}));
    // "/x/DCIM/Camera" comes later but is the camera folder itself.
    EXPECT_EQ(SFTPResolvedMount::photosRootIn(roots), roots[2]);
    // Without the camera folder, the root ending in DCIM is the next choice, trailing slash or
    // not.
    EXPECT_EQ(SFTPResolvedMount::photosRootIn(roots.first(2)), roots[1]);

    // "///" has no last folder to take a name from, so the path itself becomes the name.
    EXPECT_EQ(SFTPResolvedMount::rootsFrom(answer(R"({"multiPaths":[],"path":"///"})")),
              (QList<SFTPRoot> {{QStringLiteral("///"), QStringLiteral("///")}}));
    // Neither path points to a camera folder, so the name decides, whatever its case.
    const QList<SFTPRoot> named {{QStringLiteral("/Music"), QStringLiteral("Music")}, {QStringLiteral("/Pics"), QStringLiteral("My PHOTOS")}};
    EXPECT_EQ(SFTPResolvedMount::photosRootIn(named), named[1]);
    EXPECT_EQ(SFTPResolvedMount::photosRootIn({{QStringLiteral("/DCIM/Camera/"), QStringLiteral("c")}})->path,
              QStringLiteral("/DCIM/Camera/")); // found by the second pass
    EXPECT_EQ(SFTPResolvedMount::photosRootIn(named.first(1)), std::nullopt);
}

TEST(SFTPResolvedMount, NeverShowsThePassword)
{
    auto mount = std::get<SFTPResolvedMount>(resolve(R"({"multiPaths":["/a/DCIM/Camera"],"pathNames":["Camera"]})"));
    EXPECT_EQ(mount.description(), QStringLiteral("SFTPResolvedMount(host: 192.168.1.7, port: 1739, user: kdeconnect, "
                                                  "password: <redacted>, roots: 1, photosRoot: Camera)"));
    // Clearing the photo root reaches the other branch of the description, which prints "nil".
    mount.photosRoot.reset();
    QString logged;
    QDebug(&logged) << mount;
    // The check means something because the sample password is not empty; any text contains the
    // empty string.
    EXPECT_FALSE(logged.contains(mount.password));
    EXPECT_TRUE(logged.contains(QStringLiteral("photosRoot: nil)")));
}

TEST(SFTPResolvedMount, MalformedFieldsReadAsAbsent)
{
    // No field here has a usable type. The 3 voids the whole path list, and even the numeric ip is
    // not converted to text, so the body equals an empty one.
    const auto body = SFTPMountBody::decode(jsonObject(R"({"ip":5,"port":"x","user":true,"multiPaths":["/a",3],"pathNames":"n"})"));
    EXPECT_EQ(body, SFTPMountBody {});
    EXPECT_EQ(SFTPMountBody::decode(answer().toJson()), answer());
    EXPECT_EQ(SFTPRequestBody {}.toJson(), jsonObject(R"({"startBrowsing":true})"));
}
