/*
 * Looks for the network library in two places relative to the executable, opens it at most once
 * and finds entry points in it by name.
 */
#include "app/NetworkModule.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace nimbrel {

namespace {

// Beside the program in the build, in the library folder once installed.
void* openModule()
{
    const QString name = QStringLiteral("libnimbrel-network.so");
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& path : {folder + u'/' + name, folder + QStringLiteral("/" NIMBREL_MODULE_FROM_BINDIR "/") + name}) {
        if (!QFileInfo::exists(path))
            continue;
        // RTLD_NOW resolves the library's symbols here, so a missing one fails now and not in a
        // later call. The first file that exists decides: if it does not open, the second place is
        // not tried.
        if (void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        qCWarning(logShell) << "could not open the network module:" << ::dlerror();
        return nullptr;
    }
    qCWarning(logShell) << "the network module is not installed: no real phone and no update checks";
    return nullptr;
}

} // namespace

void* networkModuleSymbol(const char* name)
{
    // Set once, so a failed opening is remembered as well and not tried again.
    static void* const module = openModule();
    return module ? ::dlsym(module, name) : nullptr;
}

} // namespace nimbrel
