#include "support/StandInLink.h"

#include <QFile>

#include <cstdio>
#include <dlfcn.h>

namespace nimbrel::bench {

MakeStandInLink openStandInLink()
{
    // RTLD_LOCAL keeps the module's symbols from serving libraries loaded later.
    void* module = ::dlopen(QFile::encodeName(QStringLiteral(NIMBREL_STAND_IN_LINK)).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::printf("could not open the stand-in link: %s\n", ::dlerror());
        return nullptr;
    }
    return reinterpret_cast<MakeStandInLink>(::dlsym(module, makeStandInLinkEntry));
}

} // namespace nimbrel::bench
