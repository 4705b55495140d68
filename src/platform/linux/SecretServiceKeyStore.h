#pragma once

#include "platform/PrivateKeyStore.h"

namespace nimbrel {

// The private key as a Secret Service item (the desktop's keyring), found by
// the fingerprint of its public key and removed by its label. Blocking: call
// it off the main thread.
class SecretServiceKeyStore final : public PrivateKeyStore {
public:
    // Whether a Secret Service answers on the session bus at all.
    static bool isRunning();

    Lookup find(const QString& label, const QByteArray& publicKey) override;
    Saved save(const QString& label, EVP_PKEY* key) override;
    void removeAll(const QString& label) override;
};

} // namespace nimbrel
