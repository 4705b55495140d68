/*
 * Rebuilds the SSH public key blob from an X.509 certificate and compares it byte for byte with
 * the blob the server presented. publicKeyBlob() picks the RSA or EC builder by key type; both
 * write their fields as length-prefixed strings, in the order SSH fixes. A key that cannot be
 * converted yields an empty blob, which matchesCertificate() counts as no match.
 */
#include "network/SFTPHostKey.h"

#include "protocol/OpenSslHandles.h"
#include "network/LibsshLibrary.h"

#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <memory>

namespace nimbrel::SFTPHostKey {

namespace {

// Four length bytes, most significant first, then the bytes: "ssh-rsa" becomes 00 00 00 07 and its
// seven characters.
void appendString(QByteArray& blob, const QByteArray& bytes)
{
    const quint32 length = quint32(bytes.size());
    const char prefix[4] = {char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
    blob.append(prefix, 4);
    blob.append(bytes);
}

// RFC 4251 mpint: big-endian, a zero byte in front when the top bit is set.
bool appendMpint(QByteArray& blob, EVP_PKEY* key, const char* parameter)
{
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, parameter, &raw) != 1)
        return false;
    const ossl::Owned<BIGNUM> number(raw);
    QByteArray bytes(BN_num_bytes(number.get()), Qt::Uninitialized);
    BN_bn2bin(number.get(), reinterpret_cast<unsigned char*>(bytes.data()));
    // An mpint is signed, so a set top bit would read as negative. A 2048-bit modulus fills 256
    // bytes with that bit set and goes out as 257; the exponent 65537, 01 00 01, stays at three.
    if (!bytes.isEmpty() && (uchar(bytes[0]) & 0x80))
        bytes.prepend('\0');
    appendString(blob, bytes);
    return true;
}

QByteArray rsaBlob(EVP_PKEY* key)
{
    QByteArray blob;
    appendString(blob, "ssh-rsa");
    // Exponent before modulus, as the wire form has it; in the other order the blob would not
    // match the server's.
    if (!appendMpint(blob, key, OSSL_PKEY_PARAM_RSA_E) || !appendMpint(blob, key, OSSL_PKEY_PARAM_RSA_N))
        return {};
    return blob;
}

QByteArray ecBlob(EVP_PKEY* key)
{
    char group[64] = {};
    if (EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, nullptr) != 1)
        return {};
    const int curve = OBJ_sn2nid(group);
    const char* name = curve == NID_X9_62_prime256v1 ? "nistp256"
        : curve == NID_secp384r1                     ? "nistp384"
        : curve == NID_secp521r1                     ? "nistp521"
                                                     : nullptr;
    if (!name)
        return {};
    // SSH carries the point uncompressed, whatever form the certificate used.
    unsigned char encoded[160];
    // An uncompressed point on the largest curve accepted, P-521, takes 1 + 2 * 66 = 133 bytes, so
    // the buffer holds it.
    size_t encodedLength = 0;
    if (EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, encoded, sizeof encoded, &encodedLength) != 1)
        return {};
    const std::unique_ptr<EC_GROUP, decltype(&EC_GROUP_free)> curveGroup(EC_GROUP_new_by_curve_name(curve),
                                                                          EC_GROUP_free);
    const std::unique_ptr<EC_POINT, decltype(&EC_POINT_free)> point(EC_POINT_new(curveGroup.get()), EC_POINT_free);
    if (!point || EC_POINT_oct2point(curveGroup.get(), point.get(), encoded, encodedLength, nullptr) != 1)
        return {};
    // The point has its own copy of the coordinates by now, so the buffer can be overwritten with
    // the new form.
    const size_t length = EC_POINT_point2oct(curveGroup.get(), point.get(), POINT_CONVERSION_UNCOMPRESSED, encoded,
                                             sizeof encoded, nullptr);
    if (length == 0)
        return {};
    QByteArray blob;
    appendString(blob, QByteArray("ecdsa-sha2-") + name);
    appendString(blob, name);
    appendString(blob, QByteArray(reinterpret_cast<const char*>(encoded), qsizetype(length)));
    return blob;
}

} // namespace

QByteArray publicKeyBlob(const QByteArray& certificateDer)
{
    const auto certificate = ossl::certificateFromDer(certificateDer);
    // Borrowed from the certificate, which therefore has to outlive the building of the blob.
    EVP_PKEY* key = certificate ? X509_get0_pubkey(certificate.get()) : nullptr;
    if (!key)
        return {};
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA: return rsaBlob(key);
    case EVP_PKEY_EC: return ecBlob(key);
    default: return {};
    }
}

bool matchesCertificate(ssh_key serverKey, const QByteArray& certificateDer)
{
    const LibsshLibrary* libssh = LibsshLibrary::get();
    char* base64 = nullptr;
    if (!serverKey || !libssh || libssh->ssh_pki_export_pubkey_base64(serverKey, &base64) != SSH_OK)
        return false;
    const QByteArray presented = QByteArray::fromBase64(base64);
    libssh->ssh_string_free_char(base64);
    const QByteArray pinned = publicKeyBlob(certificateDer);
    // Without the emptiness check, a certificate with an unsupported key would match a presented
    // key that decoded to nothing.
    return !pinned.isEmpty() && presented == pinned;
}

} // namespace nimbrel::SFTPHostKey
