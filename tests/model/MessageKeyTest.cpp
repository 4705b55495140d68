#include "model/MessageKey.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace nimbrel;

TEST(MessageKey, SmsAndMmsWithTheSameIdDiffer)
{
    // The phone numbers SMS and MMS apart, so one thread can hold both with _id 5.
    const QString sms = messageKey({.id = 5, .isMms = false, .date = 1});
    const QString mms = messageKey({.id = 5, .isMms = true, .date = 1});
    EXPECT_EQ(sms, QStringLiteral("id:5"));
    EXPECT_EQ(mms, QStringLiteral("mms:5"));
    EXPECT_EQ(messageKey({.id = -7}), QStringLiteral("id:-7"));
}

TEST(MessageKey, WithoutAnIdItHoldsADigestInPlaceOfTheBody)
{
    const QString body = QStringLiteral("meet me at 6, the code is 4417");
    const QString key = messageKey({.date = 1'700'000'000'123, .body = body, .type = 2});
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(body.toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(key, QStringLiteral("syn:1700000000123:") + digest + QStringLiteral(":2"));
    EXPECT_FALSE(key.contains(QStringLiteral("4417")));

    // Absent body and type read as empty and 0; other bodies give other keys.
    EXPECT_EQ(messageKey({.date = 9}), messageKey({.date = 9, .body = QString(), .type = 0}));
    EXPECT_NE(messageKey({.date = 9, .body = QStringLiteral("a")}), messageKey({.date = 9, .body = QStringLiteral("b")}));
}
