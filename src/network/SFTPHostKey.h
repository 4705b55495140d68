#pragma once

#include <QByteArray>

#include <libssh/libssh.h>

// The phone's SSH host key is its device certificate's key, so the pinned
// certificate is the only trust the SFTP server gets: no first use, no
// known-hosts file.
namespace nimbrel::SFTPHostKey {

// The SSH wire form of the certificate's public key ("ecdsa-sha2-nistp256",
// -384, -521 or "ssh-rsa" with its parameters); empty for any other key or
// bytes that are not one certificate.
QByteArray publicKeyBlob(const QByteArray& certificateDer);

// True when the server's key has exactly the certificate key's parameters.
bool matchesCertificate(ssh_key serverKey, const QByteArray& certificateDer);

} // namespace nimbrel::SFTPHostKey
