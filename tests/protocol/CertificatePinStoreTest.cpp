/*
 * Checks how pinned certificates and the one remembered pairing share a single settings file. Each
 * test builds its own Stores, writes through a store or straight into the settings, and reads back
 * through either store, so the key names are part of what is tested. load() takes the pin store
 * because a remembered id counts only while a pin for it exists.
 */
#include "base/Settings.h"
#include "protocol/CertificatePinStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
// Member order matters: the settings file lies in the folder and both stores are built on the
// settings, so the folder must be made first and go last.
struct Stores {
    nimbrel::testing::TempFolder folder;
    Settings settings {folder.file(QStringLiteral("n.conf"))};
    CertificatePinStore pins {settings};
    PairedDeviceStore paired {settings};
};
const QString phoneA = QString(32, u'a');
const QString phoneB = QString(32, u'b');
} // namespace

TEST(CertificatePinStore, ListsValidPinnedIdsInOrder)
{
    Stores s;
    s.pins.pin("der-b", phoneB);
    s.pins.pin("der-a", phoneA);
    // "x" is no valid device id, so the list leaves it out. Pinning b before a shows that the list
    // is sorted.
    s.pins.pin("der-x", QStringLiteral("x"));
    EXPECT_EQ(s.pins.allPinnedDeviceIds(), (QStringList {phoneA, phoneB}));
    EXPECT_EQ(s.pins.pinnedCertificate(phoneA), QByteArray("der-a"));
    s.pins.removePin(phoneA);
    EXPECT_EQ(s.pins.pinnedCertificate(phoneA), std::nullopt);
}

TEST(PairedDeviceStore, RestoresAPairingOnlyWithItsPin)
{
    Stores s;
    s.paired.save(phoneA, QStringLiteral("  Pixel \n"));
    s.pins.pin("der-b", phoneB);
    EXPECT_EQ(s.paired.load(s.pins), std::nullopt); // A has no pin; B is not adopted
    // The failed load also erased the stored id, so the next load starts with no remembered device
    // and may adopt B.
    EXPECT_FALSE(s.settings.contains(QStringLiteral("kdeconnect.pairedDevice.id")));

    EXPECT_EQ(s.paired.load(s.pins), (PairedDeviceStore::Device {phoneB, phoneB})); // lone pin adopted
    // Adoption writes the pairing back; with no name known, the id stands in for it.
    EXPECT_EQ(s.settings.text(QStringLiteral("kdeconnect.pairedDevice.name")), phoneB);

    s.paired.save(phoneB, QStringLiteral("  Pixel \n"));
    EXPECT_EQ(s.paired.load(s.pins), (PairedDeviceStore::Device {phoneB, QStringLiteral("Pixel")}));
    // A name that is blank once trimmed falls back to the id as well.
    s.paired.save(phoneB, QStringLiteral(" \n "));
    EXPECT_EQ(s.paired.storedDevice(), (PairedDeviceStore::Device {phoneB, phoneB}));
}

TEST(PairedDeviceStore, AdoptsNothingAmongSeveralPinsAndKeepsAnInvalidStoredId)
{
    Stores s;
    // With two pins there is no single candidate to adopt. Unlike the valid but unpinned id above,
    // this malformed one is left in the settings.
    s.settings.setText(QStringLiteral("kdeconnect.pairedDevice.id"), QStringLiteral("bad id"));
    s.pins.pin("a", phoneA);
    s.pins.pin("b", phoneB);
    EXPECT_EQ(s.paired.load(s.pins), std::nullopt);
    EXPECT_EQ(s.settings.text(QStringLiteral("kdeconnect.pairedDevice.id")), QStringLiteral("bad id"));
}

TEST(PairedDeviceStore, AValueThatIsNoCertificateIsNoPin)
{
    Stores s;
    // If this counted as a pin, it would be the lone one and load would adopt phoneA.
    s.settings.setText(QStringLiteral("kdeconnect.pinnedCert.") + phoneA, QStringLiteral("edited by hand"));
    EXPECT_EQ(s.pins.allPinnedDeviceIds(), QStringList());
    EXPECT_EQ(s.paired.load(s.pins), std::nullopt);
    EXPECT_FALSE(s.settings.contains(QStringLiteral("kdeconnect.pairedDevice.id")));
}
