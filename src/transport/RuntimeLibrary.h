#pragma once

#include <dlfcn.h>

namespace nimbrel::runtime_library {

// Looks a function up in a library opened with dlopen; false when it is missing.
template <typename Function>
bool bind(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

} // namespace nimbrel::runtime_library
