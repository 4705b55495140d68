#pragma once

#include "platform/PrivateKeyStore.h"

#include <functional>

namespace nimbrel {

class Settings;

// The Secret Service where the session has one, else a key file; the store
// chosen when the key was first saved is remembered and used from then on, so
// a keyring that starts late is waited for rather than replaced.
class RememberedKeyStore final : public PrivateKeyStore {
public:
    RememberedKeyStore(Settings& settings, PrivateKeyStore& secretService, PrivateKeyStore& keyFile,
                       std::function<bool()> secretServiceRunning);

    Lookup find(const QString& label, const QByteArray& publicKey) override;
    Saved save(const QString& label, EVP_PKEY* key) override;
    void removeAll(const QString& label) override;

private:
    PrivateKeyStore* remembered() const;

    Settings& settings_;
    PrivateKeyStore& secretService_;
    PrivateKeyStore& keyFile_;
    std::function<bool()> secretServiceRunning_;
};

} // namespace nimbrel
