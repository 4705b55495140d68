#pragma once

#include "base/RuntimeLibrary.h"

#include <libsecret/secret.h>

// The keyring calls the key store makes.
#define NIMBREL_LIBSECRET_FUNCTIONS(X)                                                                     \
    X(g_object_unref) X(secret_collection_for_alias_sync) X(secret_collection_get_locked)                  \
    X(secret_item_get_locked) X(secret_item_get_secret) X(secret_password_clearv_sync)                     \
    X(secret_password_storev_sync) X(secret_service_disconnect) X(secret_service_get_sync)                 \
    X(secret_service_search_sync) X(secret_value_get) X(secret_value_unref)

namespace nimbrel {

// libsecret, opened when the pairing key is first looked for rather than at
// start: it and the GIO it pulls in slow every start of the window, and the
// key is looked for on a worker.
struct LibsecretLibrary {
    NIMBREL_LIBSECRET_FUNCTIONS(NIMBREL_FUNCTION_POINTER)

    // Opened once; nothing when the library or a function is missing.
    static const LibsecretLibrary* get();
};

} // namespace nimbrel
