/*
 * Passes each call to one of two key stores, by a choice kept in the settings. Once recorded, that
 * choice decides alone, even when its store cannot answer. Until then a search tries the file
 * before a running Secret Service, a removal clears both, and a save prefers the Secret Service.
 */
#include "platform/linux/RememberedKeyStore.h"

#include "base/Settings.h"

namespace nimbrel {

namespace {
const QString choiceKey = QStringLiteral("kdeconnect.privateKeyStore");
const QString secretServiceChoice = QStringLiteral("secretService");
const QString keyFileChoice = QStringLiteral("keyFile");
} // namespace

RememberedKeyStore::RememberedKeyStore(Settings& settings, PrivateKeyStore& secretService, PrivateKeyStore& keyFile,
                                       std::function<bool()> secretServiceRunning)
    : settings_(settings)
    , secretService_(secretService)
    , keyFile_(keyFile)
    , secretServiceRunning_(std::move(secretServiceRunning))
{
}

PrivateKeyStore* RememberedKeyStore::remembered() const
{
    const QString choice = settings_.text(choiceKey).value_or(QString());
    if (choice == secretServiceChoice)
        return &secretService_;
    if (choice == keyFileChoice)
        return &keyFile_;
    // A missing or unknown value counts as no choice made.
    return nullptr;
}

PrivateKeyStore::Lookup RememberedKeyStore::find(const QString& label, const QByteArray& publicKey)
{
    if (PrivateKeyStore* store = remembered())
        return store->find(label, publicKey);
    // Nothing chosen yet: a key can only be absent, unless a keyring that is
    // running cannot say.
    const Lookup fromFile = keyFile_.find(label, publicKey);
    // A key in the file wins; with no keyring running, the file's answer stands whatever it is.
    if (fromFile.status == Found::key || !secretServiceRunning_())
        return fromFile;
    return secretService_.find(label, publicKey);
}

PrivateKeyStore::Saved RememberedKeyStore::save(const QString& label, EVP_PKEY* key)
{
    PrivateKeyStore* store = remembered();
    if (!store)
        store = secretServiceRunning_() ? &secretService_ : &keyFile_;
    const Saved saved = store->save(label, key);
    // Recorded only after success, so a failed first save leaves the next one free to choose
    // again.
    if (saved == Saved::saved)
        settings_.setText(choiceKey, store == &secretService_ ? secretServiceChoice : keyFileChoice);
    return saved;
}

void RememberedKeyStore::removeAll(const QString& label)
{
    if (PrivateKeyStore* store = remembered()) {
        // The recorded choice stays, so the next save goes to the same store.
        store->removeAll(label);
        return;
    }
    keyFile_.removeAll(label);
    if (secretServiceRunning_())
        secretService_.removeAll(label);
}

} // namespace nimbrel
