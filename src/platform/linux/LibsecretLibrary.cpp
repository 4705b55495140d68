/*
 * Binds the libsecret functions on the first call and hands later callers the same table, or null
 * again if that one attempt failed.
 */
#include "platform/linux/LibsecretLibrary.h"

#include "base/RuntimeLibrary.h"

namespace nimbrel {

const LibsecretLibrary* LibsecretLibrary::get()
{
    static const std::optional<LibsecretLibrary> library = RuntimeLibraries::load<LibsecretLibrary>(
        {"libsecret-1.so.0"}, "the pairing key is kept in a private file instead",
        [](const RuntimeLibraries& libraries, LibsecretLibrary& functions) {
            return true NIMBREL_LIBSECRET_FUNCTIONS(NIMBREL_BIND_FUNCTION);
        });
    return library ? &*library : nullptr;
}

} // namespace nimbrel
