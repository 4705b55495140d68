/*
 * Checks that the computer's TLS identity is minted once and then reused. The certificate lives in
 * a file and the private key in a key store, and both are needed to load it again. Fixture::load
 * builds a new store object for each call, so between calls the identity survives only through the
 * file and the key store. Failures come back as a StoreError inside the result.
 */
#include "protocol/DeviceIdentityStore.h"
#include "protocol/DeviceCertificate.h"
#include "support/MemoryKeyStore.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using StoreError = DeviceIdentityStore::StoreError;

namespace {
const QString label = DeviceIdentityStore::keychainLabel(QStringLiteral("com.tolvane.Nimbrel"));
const QString deviceId = QStringLiteral("0123456789abcdef0123456789abcdef");
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'777'000'000, Qt::UTC);

// A file that cannot be opened reads as empty, which can never equal a minted certificate.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives nullopt when the result holds an identity, so comparing with an expected error also fails
// on an unwanted success.
std::optional<StoreError> errorOf(const DeviceIdentityStore::Result& result)
{
    const auto* error = std::get_if<StoreError>(&result);
    return error ? std::optional<StoreError>(*error) : std::nullopt;
}

// The folder must be declared before the certificate path, whose initializer uses it. The "data"
// folder does not exist at first, so the first mint has to create it.
struct Fixture {
    nimbrel::testing::TempFolder folder;
    nimbrel::testing::MemoryKeyStore keys;
    QString certificate = folder.file(QStringLiteral("data/Nimbrel/pairing-certificate.der"));
    DeviceIdentityStore::Result load(const QString& id = deviceId)
    {
        return DeviceIdentityStore(keys, certificate, label).loadOrCreate(id, now);
    }
};
} // namespace

TEST(DeviceIdentityStore, MintsOnceThenLoadsTheSameIdentity)
{
    Fixture f;
    const auto first = f.load();
    ASSERT_TRUE(std::holds_alternative<TlsIdentity>(first));
    const QByteArray der = std::get<TlsIdentity>(first).certificateDer;
    EXPECT_EQ(fileBytes(f.certificate), der);
    EXPECT_EQ(DeviceCertificate::commonName(der), deviceId);
    EXPECT_TRUE(f.keys.holds(label));
    EXPECT_EQ(nimbrel::testing::modeOf(f.certificate), 0600);

    const auto second = f.load(); // a new process: file and key store
    ASSERT_TRUE(std::holds_alternative<TlsIdentity>(second));
    EXPECT_EQ(std::get<TlsIdentity>(second).certificateDer, der);
    // One save in all: the second load found the key and did not mint.
    EXPECT_EQ(f.keys.saves, 1);
}

TEST(DeviceIdentityStore, KeepsTheIdentityInMemoryOnceLoaded)
{
    Fixture f;
    DeviceIdentityStore store(f.keys, f.certificate, label);
    const auto first = store.loadOrCreate(deviceId, now);
    // With the key store locked and the file gone, only the copy held inside this store object can
    // answer.
    f.keys.locked = true;
    QFile::remove(f.certificate);
    const auto again = store.loadOrCreate(deviceId, now);
    ASSERT_TRUE(std::holds_alternative<TlsIdentity>(again));
    EXPECT_EQ(std::get<TlsIdentity>(again).certificateDer, std::get<TlsIdentity>(first).certificateDer);
}

TEST(DeviceIdentityStore, ALockedKeyStoreFailsWithoutReplacingAnything)
{
    Fixture f;
    const QByteArray der = std::get<TlsIdentity>(f.load()).certificateDer;
    f.keys.locked = true;
    // Locked is not the same as missing: the key may still be there, and minting now would replace
    // an identity that phones have pinned.
    EXPECT_EQ(errorOf(f.load()), StoreError::keychainUnavailable);
    EXPECT_EQ(fileBytes(f.certificate), der);
    EXPECT_EQ(f.keys.removals, 1); // only the first mint's clean-up
    f.keys.locked = false;
    EXPECT_EQ(std::get<TlsIdentity>(f.load()).certificateDer, der);
    // After unlocking, the old identity is back and no second key was saved.
    EXPECT_EQ(f.keys.saves, 1);
}

TEST(DeviceIdentityStore, MintsAgainWhenTheKeyIsGoneOrTheNameDiffers)
{
    Fixture f;
    const QByteArray der = std::get<TlsIdentity>(f.load()).certificateDer;
    // The certificate file is still there, but without its key it is of no use, so a new pair is
    // minted.
    f.keys.removeAll(label);
    const QByteArray afterKeyLoss = std::get<TlsIdentity>(f.load()).certificateDer;
    EXPECT_NE(afterKeyLoss, der);

    // The name is compared with regard to case, so the upper-case id does not match and a new
    // certificate overwrites the file.
    const QByteArray afterRename = std::get<TlsIdentity>(f.load(deviceId.toUpper())).certificateDer;
    EXPECT_NE(afterRename, afterKeyLoss);
    EXPECT_EQ(DeviceCertificate::commonName(afterRename), deviceId.toUpper());
    EXPECT_EQ(fileBytes(f.certificate), afterRename);
}

TEST(DeviceIdentityStore, FailsWhenTheCertificateCannotBeKept)
{
    Fixture f;
    QFile blocker(f.folder.file(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_EQ(errorOf(f.load()), StoreError::identityUnavailable);
    // A certificate that cannot be written must leave no key behind, as that key would belong to
    // nothing.
    EXPECT_FALSE(f.keys.holds(label));

    Fixture unreadable;
    // This makes a folder at the certificate's own path. A missing file means mint, but one that
    // exists and cannot be read is an error, and it is found before any key is saved.
    ASSERT_TRUE(QDir().mkpath(unreadable.certificate)); // there, but not a readable file
    EXPECT_EQ(errorOf(unreadable.load()), StoreError::identityUnavailable);
    EXPECT_EQ(unreadable.keys.saves, 0);
}

TEST(DeviceIdentityStore, LabelsTheKeyWithTheApplicationId)
{
    EXPECT_EQ(DeviceIdentityStore::keychainLabel(QStringLiteral("com.tolvane.Nimbrel")),
              QStringLiteral("Nimbrel Pairing Key (com.tolvane.Nimbrel)"));
    // Without an application id the label uses a fixed one in lower case. The key is looked up by
    // its label, so changing the text would orphan stored keys.
    EXPECT_EQ(DeviceIdentityStore::keychainLabel(std::nullopt), QStringLiteral("Nimbrel Pairing Key (com.tolvane.nimbrel)"));
}
