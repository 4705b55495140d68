#pragma once

#include "protocol/TlsIdentity.h"
#include "support/StandInPhone.h"
#include "support/TestCertificate.h"

#include <QByteArray>

#include <chrono>

// What the link tests share: this computer's throw-away identity and a pin
// that differs from the phone's certificate in one byte.
namespace nimbrel::testing {

inline const TestCertificate& computerCertificate()
{
    static const TestCertificate certificate = mintCertificate(QStringLiteral("fedcba9876543210fedcba9876543210"));
    return certificate;
}

inline TlsIdentity computerIdentity()
{
    return TlsIdentity {computerCertificate().der, computerCertificate().key};
}

inline QByteArray oneByteOff(QByteArray der)
{
    der[der.size() / 2] = char(der[der.size() / 2] ^ 0x01);
    return der;
}

inline qint64 millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace nimbrel::testing
