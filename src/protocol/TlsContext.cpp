#include "protocol/TlsContext.h"

#include <openssl/x509.h>

namespace nimbrel {

namespace {

// Chains are never judged here: a capture on first pairing, the pin after.
int acceptAnyChain(int, X509_STORE_CTX*)
{
    return 1;
}

} // namespace

TlsContextPtr makeTlsContext(TlsRole role, const TlsIdentity& identity)
{
    TlsContextPtr context(SSL_CTX_new(role == TlsRole::server ? TLS_server_method() : TLS_client_method()),
                          SSL_CTX_free);
    if (!context || !identity.privateKey)
        return nullptr;
    SSL_CTX* ctx = context.get();
    const auto* der = reinterpret_cast<const unsigned char*>(identity.certificateDer.constData());
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        d2i_X509(nullptr, &der, long(identity.certificateDer.size())), X509_free);
    if (!certificate || SSL_CTX_use_certificate(ctx, certificate.get()) != 1
        || SSL_CTX_use_PrivateKey(ctx, identity.privateKey.get()) != 1 || SSL_CTX_check_private_key(ctx) != 1)
        return nullptr;
    if (SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) != 1)
        return nullptr;
    SSL_CTX_set_verify(ctx, role == TlsRole::server ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT : SSL_VERIFY_PEER,
                       acceptAnyChain);
    // A resumed session would skip the certificate that the pin is checked on.
    SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_options(ctx, SSL_OP_NO_TICKET | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Fewer, larger socket reads on bulk transfers.
    SSL_CTX_set_read_ahead(ctx, 1);
    SSL_CTX_set_default_read_buffer_len(ctx, 64 * 1024);
    return context;
}

} // namespace nimbrel
