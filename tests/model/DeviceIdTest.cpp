/*
 * Checks device ids at both length limits, 32 and 38, and with characters that are not allowed.
 */
#include "model/DeviceId.h"

#include <gtest/gtest.h>

TEST(DeviceId, AcceptsThirtyTwoToThirtyEightSafeCharacters)
{
    struct Case { QString id; bool valid; };
    // The last three ids have a valid length of 32, so their final character alone makes them
    // fail.
    const Case cases[] = {
        {QString(32, u'a'), true},
        {QString(38, u'Z'), true},
        {QStringLiteral("_abcdef0123456789-ABCDEF012345678"), true},
        {QString(31, u'a'), false},
        {QString(39, u'a'), false},
        {QString(), false},
        {QString(31, u'a') + u'.', false},
        {QString(31, u'a') + u'é', false},
        {QString(31, u'a') + u' ', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nimbrel::isValidDeviceId(c.id), c.valid) << c.id.toStdString();
}
