#pragma once

#include <dlfcn.h>

#include <initializer_list>
#include <optional>
#include <vector>

// A struct of function pointers named after the functions themselves, filled
// from a list: X(name) X(name) ...
#define NIMBREL_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
#define NIMBREL_BIND_FUNCTION(name) &&libraries.bind(#name, functions.name)

namespace nimbrel {

// Libraries opened at their first need rather than at start, so that the
// program starts, and stays small, without what it may never use. They stay
// loaded for the process: their code may keep state.
class RuntimeLibraries {
public:
    // All of them or nothing; a missing one is logged with what goes without it.
    static std::optional<RuntimeLibraries> open(std::initializer_list<const char*> sonames, const char* withoutThem);

    // Finds a function in any of them; false when none has it.
    template <typename Function>
    bool bind(const char* name, Function& function) const
    {
        for (void* handle : handles_) {
            function = reinterpret_cast<Function>(::dlsym(handle, name));
            if (function)
                return true;
        }
        return false;
    }

    // The libraries opened and every function of `Functions` found, or nothing.
    template <typename Functions, typename BindAll>
    static std::optional<Functions> load(std::initializer_list<const char*> sonames, const char* withoutThem,
                                         BindAll bindAll)
    {
        const std::optional<RuntimeLibraries> opened = open(sonames, withoutThem);
        Functions functions;
        if (!opened || !bindAll(*opened, functions))
            return std::nullopt;
        return functions;
    }

private:
    std::vector<void*> handles_;
};

} // namespace nimbrel
