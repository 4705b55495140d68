#pragma once

namespace nimbrel {

// The network module's entry point `name`, the module opened at the first ask
// and kept open; null when it is not installed (logged).
void* networkModuleSymbol(const char* name);

template <typename Entry>
Entry networkModuleEntry(const char* name)
{
    return reinterpret_cast<Entry>(networkModuleSymbol(name));
}

} // namespace nimbrel
