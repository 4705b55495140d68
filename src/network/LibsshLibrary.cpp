#include "network/LibsshLibrary.h"

#include "base/RuntimeLibrary.h"

namespace nimbrel {

// Loads libssh on the first call and keeps the outcome, so a failed load yields null on later
// calls too, without another try.
const LibsshLibrary* LibsshLibrary::get()
{
    static const std::optional<LibsshLibrary> library = RuntimeLibraries::load<LibsshLibrary>(
        {"libssh.so.4"}, "the phone's photos cannot be browsed",
        [](const RuntimeLibraries& libraries, LibsshLibrary& functions) {
            return true NIMBREL_LIBSSH_FUNCTIONS(NIMBREL_BIND_FUNCTION);
        });
    return library ? &*library : nullptr;
}

} // namespace nimbrel
