/*
 * Checks the signed update feed on two levels: verifiedUpdateOffer on plain bytes, then
 * DirectUpdater reading feed files from a temporary folder. Publisher makes a key pair and signs
 * with it, and UpdaterFixture writes feed and signature to disk and builds updaters that share one
 * clock and one settings file. A test publishes first, then starts a check by hand or by moving
 * the clock, and watches the updater's signals. Scheduling follows the manual clock, but the fetch
 * itself takes real time, so its result is awaited with spinUntil.
 */
#include "network/NetworkUpdateFeed.h"
#include "network/SignedFeed.h"
#include "ui/common/DirectUpdater.h"

#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <openssl/evp.h>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

// The release side: a key pair and the feed it signs.
struct Publisher {
    // Each Publisher generates its own key, so a second one can stand for a stranger whose
    // signatures must not verify.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key {EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                             &EVP_PKEY_free};

    QByteArray publicKey() const
    {
        // A raw Ed25519 public key is 32 bytes, and a signature is 64.
        QByteArray raw(32, '\0');
        size_t size = 32;
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size);
        return raw;
    }
    QByteArray sign(const QByteArray& feed) const
    {
        QByteArray signature(64, '\0');
        size_t size = 64;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // No digest is named because Ed25519 does its own hashing; it also needs the whole message
        // in one call, so there is no update step.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(feed.constData()), size_t(feed.size()));
        EVP_MD_CTX_free(context);
        return signature;
    }
};

const QByteArray feed = R"({"version": "0.3.1", "page": "https://nimbrel.example/download"})";

TEST(SignedFeed, IsReadOnlyOnceItsSignatureChecksOut)
{
    const Publisher publisher;
    const Publisher stranger;
    const UpdateOffer offer {QVersionNumber(0, 3, 1), QUrl(QStringLiteral("https://nimbrel.example/download"))};
    EXPECT_EQ(verifiedUpdateOffer(feed, publisher.sign(feed), publisher.publicKey()), offer);

    QByteArray tampered = feed;
    // The changed feed is still well-formed JSON with a plausible version, so only the signature
    // can give it away.
    tampered.replace("0.3.1", "9.3.1");
    const QByteArray plainPage = R"({"version": "0.3.1", "page": "http://nimbrel.example/download"})";
    const QByteArray noVersion = R"({"page": "https://nimbrel.example/download"})";
    // Leading spaces are valid in JSON, so this feed is wrong in its length alone.
    const QByteArray huge = QByteArray(maxUpdateFeedBytes, ' ') + feed;
    struct Case {
        const char* what;
        QByteArray feed;
        QByteArray signature;
        QByteArray key;
    };
    // Where the content is at fault, the body carries a correct signature of its own; otherwise
    // the signature would cause the refusal and the content check would go untested.
    const std::vector<Case> refused {
        {"a changed feed", tampered, publisher.sign(feed), publisher.publicKey()},
        {"another key's signature", feed, stranger.sign(feed), publisher.publicKey()},
        {"no signature", feed, {}, publisher.publicKey()},
        {"no key configured", feed, publisher.sign(feed), {}},
        {"a page that is not https", plainPage, publisher.sign(plainPage), publisher.publicKey()},
        {"no version", noVersion, publisher.sign(noVersion), publisher.publicKey()},
        {"an over-long feed", huge, publisher.sign(huge), publisher.publicKey()},
    };
    for (const Case& c : refused)
        EXPECT_EQ(verifiedUpdateOffer(c.feed, c.signature, c.key), std::nullopt) << c.what;
}

// The updaters are handed this fixture's clock and settings, so a test declares the fixture first
// and it is destroyed last.
struct UpdaterFixture {
    nimbrel::testing::TempFolder folder;
    nimbrel::testing::ManualClock clock;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    Publisher publisher;
    QString feedPath = folder.file(QStringLiteral("feed.json"));

    void publish(const QByteArray& body, const QByteArray& signature)
    {
        QFile out(feedPath);
        out.open(QIODevice::WriteOnly);
        out.write(body);
        QFile sig(feedPath + QStringLiteral(".sig"));
        sig.open(QIODevice::WriteOnly);
        // The signature is stored as base64 text with a line end, in a file named after the feed.
        // Both files are closed when this function returns, so a check begun afterwards reads them
        // whole.
        sig.write(signature.toBase64() + '\n');
    }
    std::unique_ptr<DirectUpdater> updater(const QString& running = QStringLiteral("0.3.0"),
                                           std::optional<QByteArray> key = std::nullopt,
                                           DirectUpdater::OpenSource source = [] { return std::make_unique<NetworkUpdateFeed>(); })
    {
        // No key given means the publisher's own. An empty key is still a given value, so value_or
        // passes it on and the updater counts as unconfigured.
        return std::make_unique<DirectUpdater>(
            DirectUpdater::Config {QUrl::fromLocalFile(feedPath), key.value_or(publisher.publicKey()),
                                   QVersionNumber::fromString(running)},
            clock, settings, std::move(source));
    }
};

TEST(DirectUpdater, ChecksOnItsScheduleAndOffersOnlyANewerSignedRelease)
{
    UpdaterFixture f;
    f.publish(feed, f.publisher.sign(feed));
    auto updater = f.updater();
    EXPECT_TRUE(updater->canCheckForUpdates());
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
    QSignalSpy offered(updater.get(), &DirectUpdater::updateOffered);
    updater->start();
    updater->start();
    EXPECT_EQ(f.clock.pendingTimers(), 1) << "one schedule, however often started";
    // Nothing is fetched until the clock reaches the first delay.
    f.clock.advance(DirectUpdater::firstCheckDelay);
    ASSERT_TRUE(spinUntil([&] { return offered.size() == 1; }, nimbrel::testing::patience));
    EXPECT_EQ(offered.first().first().value<UpdateOffer>().version, QVersionNumber(0, 3, 1));
    EXPECT_TRUE(updater->lastUpdateCheckDate().has_value());
    EXPECT_EQ(f.clock.pendingTimers(), 1) << "the next check a day on";

    // Running 0.3.1 against a feed that offers 0.3.1 shows that an equal version is not an update.
    auto current = f.updater(QStringLiteral("0.3.1"));
    QSignalSpy upToDate(current.get(), &DirectUpdater::upToDate);
    QSignalSpy offeredAgain(current.get(), &DirectUpdater::updateOffered);
    current->checkForUpdates();
    // Waiting for the answer first gives the empty list below its meaning: the check is over and
    // made no offer.
    ASSERT_TRUE(spinUntil([&] { return upToDate.size() == 1; }, nimbrel::testing::patience));
    EXPECT_TRUE(offeredAgain.isEmpty());
}

TEST(DirectUpdater, TrustsNoFeedWhoseSignatureFailsAndNeverChecksWithoutAKey)
{
    UpdaterFixture f;
    QByteArray tampered = feed;
    tampered.replace("0.3.1", "0.9.0");
    // The signature belongs to the unchanged feed. Version 0.9.0 is newer than the running 0.3.0,
    // so it would be offered if the signature were ignored.
    f.publish(tampered, f.publisher.sign(feed));
    auto updater = f.updater();
    QSignalSpy offered(updater.get(), &DirectUpdater::updateOffered);
    QSignalSpy failed(updater.get(), &DirectUpdater::checkFailed);
    updater->checkForUpdates();
    ASSERT_TRUE(spinUntil([&] { return failed.size() == 1; }, nimbrel::testing::patience));
    EXPECT_TRUE(offered.isEmpty());

    auto unconfigured = f.updater(QStringLiteral("0.3.0"), QByteArray());
    EXPECT_FALSE(unconfigured->canCheckForUpdates());
    EXPECT_EQ(unconfigured->feedURL(), std::nullopt);
    unconfigured->start();
    // Both updaters share this clock, and the first was only asked to check, never started, so
    // zero holds for the two together.
    EXPECT_EQ(f.clock.pendingTimers(), 0);
}

TEST(DirectUpdater, SaysTheCheckFailedWhenTheFeedCannotBeReachedAtAll)
{
    UpdaterFixture f;
    f.publish(feed, f.publisher.sign(feed));
    // A source that returns null leaves the updater nothing to fetch with.
    auto updater = f.updater(QStringLiteral("0.3.0"), std::nullopt, [] { return nullptr; });
    QSignalSpy failed(updater.get(), &DirectUpdater::checkFailed);
    updater->checkForUpdates();
    // Counted without waiting: the failure is reported before checkForUpdates() returns.
    EXPECT_EQ(failed.size(), 1);
    EXPECT_TRUE(updater->canCheckForUpdates());
    // A failed check leaves no date behind, unlike the successful one in the schedule test.
    EXPECT_FALSE(updater->lastUpdateCheckDate());
}

} // namespace
} // namespace nimbrel
