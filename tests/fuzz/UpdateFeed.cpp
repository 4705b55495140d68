// The update feed as the download brings it. The first byte chooses: the rest
// signed here with the feed's key, so the reading behind the signature is
// reached, or the rest taken as the public key, the signature and the feed.
#include "FuzzSupport.h"

#include "network/SignedFeed.h"

#include <openssl/evp.h>

using namespace nimbrel;

namespace {

// An Ed25519 pair made from a fixed seed, so the same input gets the same signature in every run
// and a finding can be replayed.
struct FeedKey {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key {nullptr, &EVP_PKEY_free};
    QByteArray publicKey;

    FeedKey()
    {
        const unsigned char seed[32] = {7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1,
                                        2, 9, 2, 9, 2, 9, 2, 9, 2, 9, 2, 9, 2, 9, 2, 9};
        key.reset(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed));
        // OpenSSL reads the length as the room in the buffer and writes back what it used; a raw
        // Ed25519 public key takes 32 bytes.
        size_t length = 32;
        publicKey.resize(32);
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(publicKey.data()), &length);
    }

    // Ed25519 signs the whole message in one call and does its own hashing, so the digest argument
    // stays null. The signature is always 64 bytes, which is why the buffer is sized beforehand.
    QByteArray sign(const QByteArray& message) const
    {
        QByteArray signature(64, '\0');
        size_t length = 64;
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
        return signature;
    }
};

} // namespace

// An even first byte signs the rest. An odd one cuts it up: bytes 0 to 31 are the key, 32 to 95
// the signature and those from 96 the feed. A short input yields short or empty pieces, which must
// be refused without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const FeedKey feedKey;
    const QByteArray rest = fuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const QByteArray signature = feedKey.sign(rest);
        const auto offer = verifiedUpdateOffer(rest, signature, feedKey.publicKey);
        // A good signature does not lift the size limit: a longer feed gives no offer.
        fuzz::require(!offer || rest.size() <= maxUpdateFeedBytes);
        if (offer) {
            fuzz::require(!offer->version.isNull() && offer->page.scheme() == u"https");
            fuzz::require(!offer->page.host().isEmpty());
            // Tampering is tried only after a genuine offer, since a feed refused anyway would
            // prove nothing. One flipped bit in the signature, or one byte added to the feed, must
            // be enough to lose the offer.
            QByteArray forged = signature;
            forged[0] = char(forged[0] ^ 1);
            fuzz::require(!verifiedUpdateOffer(rest, forged, feedKey.publicKey));
            fuzz::require(!verifiedUpdateOffer(rest + ' ', signature, feedKey.publicKey));
        }
        return 0;
    }
    (void)verifiedUpdateOffer(rest.mid(96), rest.mid(32, 64), rest.left(32));
    return 0;
}
