// The certificate the phone presents: its key as the verification key and
// the SFTP host key read it, and its name.
#include "FuzzSupport.h"

#include "protocol/DeviceCertificate.h"
#include "protocol/PairingVerification.h"
#include "network/SFTPHostKey.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray der = fuzz::bytes(data, size);
    const std::optional<QByteArray> key = PairingVerification::publicKeyOfCertificate(der);
    const QByteArray hostKey = SFTPHostKey::publicKeyBlob(der);
    (void)DeviceCertificate::commonName(der);
    fuzz::require(hostKey.isEmpty() || key.has_value());
    if (key) {
        // One certificate and nothing after it.
        fuzz::require(!PairingVerification::publicKeyOfCertificate(der + '\0'));
        fuzz::require(!DeviceCertificate::commonName(der + '\0'));
        const QByteArray other(91, '\x30');
        const QString shown = PairingVerification::key(*key, other, 1'777'000'000);
        fuzz::require(shown == PairingVerification::key(other, *key, 1'777'000'000) && shown.size() == 8);
    }
    return 0;
}
