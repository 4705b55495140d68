/*
 * Checks how the computer's id and name are settled from stored settings and a proposed name.
 * loadOrCreate() keeps a stored id that is acceptable and otherwise makes and stores a new one,
 * while sanitizedDeviceName() yields a cleaned name or nothing. Each test uses a settings file in
 * its own temporary folder.
 */
#include "base/Settings.h"
#include "protocol/LocalIdentity.h"
#include "support/TempFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using nimbrel::LocalIdentity;

TEST(LocalIdentity, MakesAnIdOnceAndKeepsAValidStoredOne)
{
    nimbrel::testing::TempFolder folder;
    nimbrel::Settings settings(folder.file(QStringLiteral("n.conf")));
    const LocalIdentity first = LocalIdentity::loadOrCreate(settings, QStringLiteral("Desk"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first.deviceId).hasMatch());
    EXPECT_EQ(settings.text(QStringLiteral("kdeconnect.deviceId")), first.deviceId);
    // The second load must find the stored id; making a fresh one would break the equality.
    EXPECT_EQ(LocalIdentity::loadOrCreate(settings, QStringLiteral("Desk")), first);

    // Unlike a generated id this has 36 characters, with dashes and capitals, and must come back
    // exactly as stored.
    const QString uuidForm = QStringLiteral("0123ABCD-0123-4567-89ab-0123456789AB");
    settings.setText(QStringLiteral("kdeconnect.deviceId"), uuidForm);
    EXPECT_EQ(LocalIdentity::loadOrCreate(settings, {}).deviceId, uuidForm);
}

TEST(LocalIdentity, ReplacesAStoredIdThatPhonesWouldRefuse)
{
    nimbrel::testing::TempFolder folder;
    nimbrel::Settings settings(folder.file(QStringLiteral("n.conf")));
    // The last one has 34 characters, between the accepted lengths of 32 and 36, so its characters
    // are what rule it out.
    for (const QString& bad : {QString(), QStringLiteral("short"), QStringLiteral("has spaces has spaces has spaces!!")}) {
        settings.setText(QStringLiteral("kdeconnect.deviceId"), bad);
        const QString id = LocalIdentity::loadOrCreate(settings, {}).deviceId;
        EXPECT_EQ(id.size(), 32);
        EXPECT_EQ(settings.text(QStringLiteral("kdeconnect.deviceId")), id);
    }
}

TEST(LocalIdentity, CleansTheComputerName)
{
    struct Case { std::optional<QString> name; std::optional<QString> cleaned; };
    const Case cases[] = {
        {QStringLiteral("Ann's Desk (2)"), QStringLiteral("Anns Desk 2")},
        {QStringLiteral("one\ntwo"), QStringLiteral("one two")},
        {QStringLiteral("one\r\ntwo"), QStringLiteral("one  two")},
        {QStringLiteral(" .,;:!? "), std::nullopt},
        {QStringLiteral(" \t "), std::nullopt},
        {std::nullopt, std::nullopt},
        {QString(40, u'x'), QString(32, u'x')},
        {QStringLiteral("Zoe\u0301 ") + QString(30, u'y'), QStringLiteral("Zoe\u0301 ") + QString(28, u'y')},
        {QStringLiteral("Lab \u2018box\u2019 \U0001F600"), QStringLiteral("Lab \u2018box\u2019 \U0001F600")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalIdentity::sanitizedDeviceName(c.name), c.cleaned) << c.name.value_or(QStringLiteral("<none>")).toStdString();

    nimbrel::testing::TempFolder folder;
    nimbrel::Settings settings(folder.file(QStringLiteral("n.conf")));
    // Dots alone clean to nothing, so the fallback name is used.
    EXPECT_EQ(LocalIdentity::loadOrCreate(settings, QStringLiteral("...")).deviceName, QStringLiteral("Computer"));
}
