/*
 * Opens a group of shared libraries in the order given, which is also the order bind() searches
 * them.
 */
#include "base/RuntimeLibrary.h"

#include "base/Log.h"

namespace nimbrel {

std::optional<RuntimeLibraries> RuntimeLibraries::open(std::initializer_list<const char*> sonames, const char* withoutThem)
{
    RuntimeLibraries libraries;
    for (const char* soname : sonames) {
        // RTLD_NOW makes unresolved symbols fail here instead of at a later call.
        void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            qCInfo(logLibraries) << soname << "is not installed:" << withoutThem;
            return std::nullopt;
        }
        libraries.handles_.push_back(handle);
    }
    return libraries;
}

} // namespace nimbrel
