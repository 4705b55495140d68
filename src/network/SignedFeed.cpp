/*
 * Turns a signed update feed into an offer, or into nothing. The size limit comes first, then the
 * signature over the raw bytes, and only then the JSON parser, so unsigned input never reaches it.
 */
#include "network/SignedFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <openssl/evp.h>

#include <memory>

namespace nimbrel {

namespace {

bool signatureHolds(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()), 32),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 hashes the message itself, so the digest argument must stay null and the whole
    // message is verified in one call.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // OpenSSL can return a negative value for an error as well as 0 for a mismatch; only 1 counts
    // as valid.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
                            size_t(message.size()))
        == 1;
}

} // namespace

std::optional<UpdateOffer> verifiedUpdateOffer(const QByteArray& feed, const QByteArray& signature,
                                               const QByteArray& publicKey)
{
    if (feed.size() > maxUpdateFeedBytes || !signatureHolds(feed, signature, publicKey))
        return std::nullopt;
    // Malformed JSON yields an empty object, whose missing version then fails the null check
    // below.
    const QJsonObject body = QJsonDocument::fromJson(feed).object();
    const QVersionNumber version = QVersionNumber::fromString(body.value(QStringLiteral("version")).toString());
    const QUrl page(body.value(QStringLiteral("page")).toString(), QUrl::StrictMode);
    if (version.isNull() || !page.isValid() || page.scheme() != u"https" || page.host().isEmpty())
        return std::nullopt;
    return UpdateOffer {version, page};
}

} // namespace nimbrel
