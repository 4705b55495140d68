/*
 * Checks the guess of a phone's maker from its name, and that each listed maker has a raw text, a
 * display name, battery steps and a guide page. The guess is tried on a table of names. The other
 * checks loop over allPhoneVendors, so a maker added there is covered without a new test.
 */
#include "model/PhoneVendor.h"
#include "model/ProductAddresses.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(PhoneVendor, GuessesTheMakerFromThePhonesName)
{
    // A maker's own name isn't always enough, as one row with such a name gives nullopt. So do the
    // bare word "nothing" and an empty name, and callers have to handle a missing result.
    const std::pair<const char*, std::optional<PhoneVendor>> cases[] = {
        {"Pixel 8", PhoneVendor::google},
        {"Galaxy S24", PhoneVendor::samsung},
        {"Pixel Galaxy", PhoneVendor::google}, // the first maker in the fixed order wins
        {"Redmi Note", PhoneVendor::xiaomi},
        {"POCO F5", PhoneVendor::xiaomi},
        {"OnePlus 12", PhoneVendor::oneplus},
        {"One Plus 12", PhoneVendor::oneplus},
        {"moto g power", PhoneVendor::motorola},
        {"Motorola Edge", PhoneVendor::motorola},
        {"Nothing Phone (2)", PhoneVendor::nothing},
        {"nothing", std::nullopt},
        {"Google Phone", std::nullopt},
        {"ROG Phone 8", PhoneVendor::asus},
        {"", std::nullopt},
    };
    for (const auto& [name, vendor] : cases)
        EXPECT_EQ(phoneVendorFromManufacturer(QString::fromUtf8(name)), vendor) << name;
}

TEST(PhoneVendor, EveryMakerHasANameStepsAndAGuidePage)
{
    const QString base = product::batteryGuideBaseAddress();
    // The value for other has no page of its own and gets the base address.
    EXPECT_EQ(guideUrl(PhoneVendor::other), QUrl(base));
    EXPECT_EQ(guideUrl(PhoneVendor::honor), QUrl(base + u"/honor"_s));
    for (PhoneVendor vendor : allPhoneVendors) {
        EXPECT_EQ(fromRawText<PhoneVendor>(rawText(vendor)), vendor);
        EXPECT_FALSE(displayName(vendor).isEmpty());
        // Having at least two steps also matters further down, where at(1) reads the second one.
        const qsizetype steps = batteryOptimisationSteps(vendor).size();
        EXPECT_TRUE(steps == 2 || steps == 3) << rawText(vendor).toStdString();
        EXPECT_TRUE(guideUrl(vendor).isValid());
    }
    EXPECT_FALSE(fromRawText<PhoneVendor>(u"Samsung"));
    EXPECT_EQ(displayName(PhoneVendor::xiaomi), u"Xiaomi \u00b7 Redmi \u00b7 POCO (MIUI / HyperOS)"_s);
    // The curly quotes are part of the expected text, so straight ones would fail.
    EXPECT_EQ(batteryOptimisationSteps(PhoneVendor::samsung).at(1), u"Set it to \u201cUnrestricted.\u201d"_s);
    EXPECT_EQ(batteryOptimisationSteps(PhoneVendor::oppo).at(1),
              u"In Recents, lock KDE Connect so it isn\u2019t cleared."_s);
}
