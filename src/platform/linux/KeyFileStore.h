#pragma once

#include "platform/PrivateKeyStore.h"

namespace nimbrel {

// The private key in a 0600 file inside a 0700 folder, for sessions without
// a Secret Service. One file per label.
class KeyFileStore final : public PrivateKeyStore {
public:
    explicit KeyFileStore(QString folder)
        : folder_(std::move(folder)) {}

    Lookup find(const QString& label, const QByteArray& publicKey) override;
    Saved save(const QString& label, EVP_PKEY* key) override;
    void removeAll(const QString& label) override;

private:
    QString pathFor(const QString& label) const;
    QString folder_;
};

} // namespace nimbrel
