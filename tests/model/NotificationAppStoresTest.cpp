/*
 * Checks how per-app notification policies and alert modes are kept in Settings as JSON arrays,
 * along with the raw texts and app keys that go with them. The fixture opens a settings file in a
 * temporary folder. Tests either go through save and load or write bytes straight under a store's
 * key to see how load treats them. Default entries (show for policies, notify for alerts) are left
 * out by both save and load. Loading is all or nothing: one malformed element gives an empty list.
 */
#include "model/NotificationAppStores.h"

#include "base/Settings.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace nimbrel;
using Policy = NotificationAppPolicyStore::Entry;
using Alert = NotificationAlertStore::Entry;

namespace {

class NotificationAppStores : public ::testing::Test {
protected:
    // Bypasses save, so a test can plant JSON that didn't come from the store itself.
    void store(QLatin1String key, const char* json) { settings.setBytes(key, QByteArray(json)); }

    // Has to be declared before settings, whose initialiser calls folder.file, because members are
    // built in declaration order. They are destroyed in reverse, so settings goes away while the
    // folder object still exists.
    nimbrel::testing::TempFolder folder;
    Settings settings {folder.file(QStringLiteral("n.conf"))};
};

} // namespace

TEST_F(NotificationAppStores, RoundTripsOnlyTheEntriesThatDifferFromTheDefault)
{
    // Names are stored as given: the leading space of the third one survives the round trip.
    NotificationAppPolicyStore::save({{QStringLiteral("Mail"), NotificationAppPolicy::off},
                                      {QStringLiteral("Maps"), NotificationAppPolicy::show},
                                      {QStringLiteral(" Chat"), NotificationAppPolicy::hideContent}},
                                     settings);
    EXPECT_EQ(NotificationAppPolicyStore::load(settings),
              QList<Policy>({{QStringLiteral("Mail"), NotificationAppPolicy::off},
                             {QStringLiteral(" Chat"), NotificationAppPolicy::hideContent}}));
    // load drops default entries too, so only the raw array can prove that save left the show
    // entry out: two elements for three entries.
    const QJsonArray stored = QJsonDocument::fromJson(*settings.bytes(NotificationAppPolicyStore::defaultsKey)).array();
    EXPECT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toObject().value(QStringLiteral("policy")).toString(), QStringLiteral("off"));

    NotificationAlertStore::save({{QStringLiteral("Games"), NotificationAlertMode::silent}}, settings);
    EXPECT_EQ(NotificationAlertStore::load(settings),
              QList<Alert>({{QStringLiteral("Games"), NotificationAlertMode::silent}}));
}

TEST_F(NotificationAppStores, SavingOnlyDefaultsStoresAnEmptyArray)
{
    NotificationAlertStore::save({{QStringLiteral("Games"), NotificationAlertMode::notify}}, settings);
    // The key still gets a value, an empty array, and isn't left unset.
    EXPECT_EQ(settings.bytes(NotificationAlertStore::defaultsKey), QByteArray("[]"));
}

TEST_F(NotificationAppStores, OneBadElementMakesTheWholeValueUnreadable)
{
    EXPECT_TRUE(NotificationAppPolicyStore::load(settings).isEmpty()); // nothing stored
    // The first four cases begin with a valid element, so an empty result proves that load
    // discards the whole array and not just the bad part. What fails is, in turn, the case of a
    // policy text, a missing app, an app that isn't a string and an element that isn't an object.
    // The last two have no array at the top level.
    const char* unreadable[] = {
        R"([{"app":"Mail","policy":"off"},{"app":"Chat","policy":"Off"}])",
        R"([{"app":"Mail","policy":"off"},{"policy":"off"}])",
        R"([{"app":"Mail","policy":"off"},{"app":7,"policy":"off"}])",
        R"([{"app":"Mail","policy":"off"},3])",
        R"({"app":"Mail","policy":"off"})",
        "not json",
    };
    for (const char* json : unreadable) {
        store(NotificationAppPolicyStore::defaultsKey, json);
        EXPECT_TRUE(NotificationAppPolicyStore::load(settings).isEmpty()) << json;
        EXPECT_EQ(settings.bytes(NotificationAppPolicyStore::defaultsKey), QByteArray(json)); // left untouched
    }
    settings.setText(NotificationAppPolicyStore::defaultsKey, QStringLiteral("[]")); // text, not data
    EXPECT_TRUE(NotificationAppPolicyStore::load(settings).isEmpty());
}

TEST_F(NotificationAppStores, LoadSkipsDefaultsAndKeepsDuplicatesInOrder)
{
    // An unknown field is ignored and doesn't count as malformed. The first and third names share
    // one key under notificationAppKey, yet both entries stay: load neither normalises names nor
    // merges entries.
    store(NotificationAppPolicyStore::defaultsKey,
          R"([{"app":"Mail","policy":"off","extra":1},{"app":"Maps","policy":"show"},{"app":" mail","policy":"hideContent"}])");
    EXPECT_EQ(NotificationAppPolicyStore::load(settings),
              QList<Policy>({{QStringLiteral("Mail"), NotificationAppPolicy::off},
                             {QStringLiteral(" mail"), NotificationAppPolicy::hideContent}}));
    store(NotificationAlertStore::defaultsKey, R"([{"app":"Mail","alert":"notify"}])");
    EXPECT_TRUE(NotificationAlertStore::load(settings).isEmpty());
}

TEST(NotificationAppPolicy, AppKeyIsTheTrimmedLowerCasedName)
{
    // The no-break space counts as white space and is trimmed like the newline.
    EXPECT_EQ(notificationAppKey(u"\u00a0Chat\n"), QStringLiteral("chat"));
    EXPECT_EQ(notificationAppKey(u" \u00c9COLE "), QStringLiteral("\u00e9cole"));
}

TEST(NotificationAppPolicy, RawTextsAreExact)
{
    for (NotificationAppPolicy policy : allNotificationAppPolicies)
        EXPECT_EQ(fromRawText<NotificationAppPolicy>(rawText(policy)), policy);
    for (NotificationAlertMode mode : allNotificationAlertModes)
        EXPECT_EQ(fromRawText<NotificationAlertMode>(rawText(mode)), mode);
    // These texts end up in the stored JSON, so renaming one would make an array saved with the
    // old text unreadable as a whole.
    EXPECT_EQ(rawText(NotificationAppPolicy::hideContent), QStringLiteral("hideContent"));
    EXPECT_EQ(fromRawText<NotificationAppPolicy>(u"hidecontent"), std::nullopt);
    EXPECT_EQ(fromRawText<NotificationAlertMode>(u"Silent"), std::nullopt);
}
