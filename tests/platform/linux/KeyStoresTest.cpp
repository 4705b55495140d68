/*
 * Tests three places for a private key behind the same calls: a folder of key files, the desktop's
 * Secret Service, and a store that chooses between two others and sticks to its choice. Keys are
 * saved under a label and looked up by label and public key together. The results keep absent,
 * meaning the store was read and has no such key, apart from unavailable, meaning it could not be
 * asked.
 */
#include "base/Settings.h"
#include "platform/linux/KeyFileStore.h"
#include "platform/linux/RememberedKeyStore.h"
#include "platform/linux/SecretServiceKeyStore.h"
#include "support/MemoryKeyStore.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <openssl/ec.h>
#include <openssl/evp.h>

using namespace nimbrel;
using Found = PrivateKeyStore::Found;
using Saved = PrivateKeyStore::Saved;

namespace {
std::shared_ptr<EVP_PKEY> newKey()
{
    // The shared pointer frees the key through OpenSSL's own function once the last holder lets
    // go.
    return std::shared_ptr<EVP_PKEY>(EVP_EC_gen("P-256"), EVP_PKEY_free);
}
const QString label = QStringLiteral("Nimbrel Pairing Key (test)");
} // namespace

TEST(KeyFileStore, KeepsTheKeyInAPrivateFileFoundByItsPublicKey)
{
    nimbrel::testing::TempFolder folder;
    KeyFileStore store(folder.file(QStringLiteral("keys")));
    const auto key = newKey();
    const QByteArray publicKey = private_key::publicKeyDer(key.get());
    // The folder does not exist yet; that counts as absent, not as an error.
    EXPECT_EQ(store.find(label, publicKey).status, Found::absent);
    ASSERT_EQ(store.save(label, key.get()), Saved::saved);

    const auto found = store.find(label, publicKey);
    ASSERT_EQ(found.status, Found::key);
    // EVP_PKEY_eq gives 1 for equal keys, but 0 or a negative number otherwise, so the result is
    // compared with 1 and not just taken as true.
    EXPECT_EQ(EVP_PKEY_eq(found.key.get(), key.get()), 1);
    // Another key's public half under the same label finds nothing, and neither does the right one
    // under another label.
    EXPECT_EQ(store.find(label, private_key::publicKeyDer(newKey().get())).status, Found::absent);
    EXPECT_EQ(store.find(QStringLiteral("other"), publicKey).status, Found::absent);
    // Only the owner may list, enter or change the folder.
    EXPECT_EQ(nimbrel::testing::modeOf(folder.file(QStringLiteral("keys"))), 0700);

    store.removeAll(label);
    EXPECT_EQ(store.find(label, publicKey).status, Found::absent);
}

TEST(RememberedKeyStore, KeepsToTheStoreItFirstChose)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(QStringLiteral("n.conf")));
    nimbrel::testing::MemoryKeyStore keyring, keyFile;
    bool keyringRunning = true;
    // The lambda captures the flag by reference, so the test can make the keyring come and go
    // after the store is built.
    RememberedKeyStore store(settings, keyring, keyFile, [&] { return keyringRunning; });
    const auto key = newKey();
    const QByteArray publicKey = private_key::publicKeyDer(key.get());

    ASSERT_EQ(store.save(label, key.get()), Saved::saved);
    EXPECT_TRUE(keyring.holds(label));
    EXPECT_FALSE(keyFile.holds(label));

    // Later the keyring is late or locked: that is not a reason to use a file.
    keyringRunning = false;
    keyring.locked = true;
    // With the choice already made, both calls must report unavailable. Answering absent could
    // make a caller believe that the key is gone, and saving to the file would leave keys in two
    // places.
    EXPECT_EQ(store.find(label, publicKey).status, Found::unavailable);
    EXPECT_EQ(store.save(label, key.get()), Saved::unavailable);
    EXPECT_FALSE(keyFile.holds(label));
}

TEST(RememberedKeyStore, UsesAKeyFileWhereTheSessionHasNoKeyring)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(QStringLiteral("n.conf")));
    nimbrel::testing::MemoryKeyStore keyring, keyFile;
    bool keyringRunning = false;
    RememberedKeyStore store(settings, keyring, keyFile, [&] { return keyringRunning; });
    const auto key = newKey();
    // The first save finds no keyring running and so settles on the file.
    ASSERT_EQ(store.save(label, key.get()), Saved::saved);
    EXPECT_TRUE(keyFile.holds(label));
    keyringRunning = true; // a keyring that appears later changes nothing
    EXPECT_EQ(store.find(label, private_key::publicKeyDer(key.get())).status, Found::key);
}

TEST(SecretServiceKeyStore, StoresFindsAndTellsLockedFromAbsent)
{
    nimbrel::testing::PrivateSessionBus session;
    ASSERT_TRUE(session.busRunning());
    SecretServiceKeyStore store;
    const auto key = newKey();
    const QByteArray publicKey = private_key::publicKeyDer(key.get());
    // Nothing on the private bus offers the service yet, so a lookup cannot say absent.
    EXPECT_FALSE(SecretServiceKeyStore::isRunning());
    EXPECT_EQ(store.find(label, publicKey).status, Found::unavailable);

    ASSERT_TRUE(session.startKeyring("right"));
    EXPECT_TRUE(SecretServiceKeyStore::isRunning());
    EXPECT_EQ(store.find(label, publicKey).status, Found::absent);
    ASSERT_EQ(store.save(label, key.get()), Saved::saved);
    const auto found = store.find(label, publicKey);
    ASSERT_EQ(found.status, Found::key);
    EXPECT_EQ(EVP_PKEY_eq(found.key.get(), key.get()), 1);
    // The label matches but the public key does not.
    EXPECT_EQ(store.find(label, private_key::publicKeyDer(newKey().get())).status, Found::absent);

    ASSERT_TRUE(session.startKeyring("wrong")); // the stored keyring stays locked
    EXPECT_EQ(store.find(label, publicKey).status, Found::unavailable);

    // Opened with the first word again, the keyring still has the key saved before, so the locked
    // spell lost nothing.
    ASSERT_TRUE(session.startKeyring("right"));
    EXPECT_EQ(store.find(label, publicKey).status, Found::key);
    store.removeAll(label);
    EXPECT_EQ(store.find(label, publicKey).status, Found::absent);
}
