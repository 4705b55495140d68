#pragma once

#include "base/RuntimeLibrary.h"

#include <libssh/libssh.h>
#include <libssh/sftp.h>

// The entry points the photo browser's SFTP sessions use.
#define NIMBREL_LIBSSH_FUNCTIONS(X)                                                                        \
    X(sftp_async_read) X(sftp_async_read_begin) X(sftp_attributes_free) X(sftp_close) X(sftp_closedir)     \
    X(sftp_dir_eof) X(sftp_free) X(sftp_fstat) X(sftp_init) X(sftp_new) X(sftp_open) X(sftp_opendir)       \
    X(sftp_read) X(sftp_readdir) X(sftp_seek64) X(ssh_connect) X(ssh_disconnect) X(ssh_free)               \
    X(ssh_get_cipher_in) X(ssh_get_fd) X(ssh_get_kex_algo) X(ssh_get_server_publickey) X(ssh_is_connected)               \
    X(ssh_key_free) X(ssh_new) X(ssh_options_set) X(ssh_pki_export_pubkey_base64) X(ssh_string_free_char) \
    X(ssh_userauth_password)

namespace nimbrel {

// libssh, opened at the first photo session rather than at start: it and its
// Kerberos libraries would slow every start for a feature used now and then.
struct LibsshLibrary {
    NIMBREL_LIBSSH_FUNCTIONS(NIMBREL_FUNCTION_POINTER)

    // Opened once; nothing when the library or a function is missing.
    static const LibsshLibrary* get();
};

} // namespace nimbrel
