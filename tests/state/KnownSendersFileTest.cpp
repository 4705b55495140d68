/*
 * Saves and reloads one device's KnownSenderLog as a JSON file named after the device id. The
 * folder from directory() is an optional that save and load both take, and without it nothing is
 * written or read. Each test works in its own temporary folder.
 */
#include "state/KnownSendersFile.h"
#include "state/PerDeviceFile.h"

#include "base/ReferenceDate.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(KnownSendersFile, WritesTheLogUnderTheDeviceStemAndReadsItBack)
{
    nimbrel::testing::TempFolder temp;
    const auto folder = KnownSendersFile::directory(temp.path());
    ASSERT_EQ(folder, temp.file(u"KnownSenders"_s));
    const QString deviceId = u"0123456789abcdef0123456789abcdef"_s;

    KnownSendersFile::save(KnownSenderLog {.since = referenceDate()}, deviceId, folder);
    QFile file(*folder + u'/' + deviceId + u".json"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
    // The reference date itself is written as 0, so since is stored relative to it. An empty set
    // of threads is written as an empty array and not left out.
    EXPECT_EQ(written, (QJsonObject {{u"since"_s, 0}, {u"textedThreadIds"_s, QJsonArray {}}}));

    const KnownSenderLog log {.since = referenceDate().addSecs(90), .textedThreadIds = {u"12"_s, u"7"_s}};
    KnownSendersFile::save(log, deviceId, folder);
    EXPECT_EQ(KnownSendersFile::load(deviceId, folder), log);
    EXPECT_FALSE(KnownSendersFile::load(u"other"_s, folder));
}

TEST(KnownSendersFile, WithoutAFolderNothingIsWritten)
{
    nimbrel::testing::TempFolder temp;
    KnownSendersFile::save(KnownSenderLog {.since = referenceDate()}, u"phone"_s, std::nullopt);
    EXPECT_FALSE(KnownSendersFile::load(u"phone"_s, std::nullopt));
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

TEST(KnownSendersFile, AnUnreadableFileReadsAsNoLog)
{
    nimbrel::testing::TempFolder temp;
    const auto folder = KnownSendersFile::directory(temp.path());
    // This is valid JSON with a usable since, but textedThreadIds is missing. The file is refused
    // as a whole and the absent set is not taken as empty.
    perDeviceFile::write(folder, u"phone"_s, R"({"since":0})");
    EXPECT_FALSE(KnownSendersFile::load(u"phone"_s, folder));
}
