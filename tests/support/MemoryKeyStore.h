/*
 * Holds private keys in a hash by label and counts saves and removals for tests to check. While
 * locked is set, find() and save() answer "unavailable" and change nothing; removeAll() and
 * holds() don't look at it.
 */
#pragma once

#include "platform/PrivateKeyStore.h"

#include <QHash>

namespace nimbrel::testing {

// A key store in memory that can be switched to "locked".
class MemoryKeyStore final : public PrivateKeyStore {
public:
    bool locked = false;
    int saves = 0;
    int removals = 0;

    Lookup find(const QString& label, const QByteArray& publicKey) override
    {
        if (locked)
            return {Found::unavailable, nullptr};
        const auto it = keys_.constFind(label);
        // A label whose stored key has a different public key counts as absent, so the caller
        // never gets a mismatched pair.
        if (it == keys_.cend() || private_key::publicKeyDer(it->get()) != publicKey)
            return {Found::absent, nullptr};
        return {Found::key, *it};
    }
    Saved save(const QString& label, EVP_PKEY* key) override
    {
        if (locked)
            return Saved::unavailable;
        ++saves;
        // Keeps a key rebuilt from the SEC1 encoding, not the caller's pointer. Saving again under
        // a label replaces the earlier key.
        keys_.insert(label, private_key::fromSec1Der(private_key::sec1Der(key)));
        return Saved::saved;
    }
    void removeAll(const QString& label) override
    {
        // Counts calls, including those for a label that holds nothing.
        ++removals;
        keys_.remove(label);
    }
    bool holds(const QString& label) const { return keys_.contains(label); }

private:
    QHash<QString, std::shared_ptr<EVP_PKEY>> keys_;
};

} // namespace nimbrel::testing
