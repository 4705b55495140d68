/*
 * Finds the media player module on disk, loads it and hands out the address of its factory
 * function, keeping the result of the first search for the rest of the run.
 */
#include "ui/common/MediaPlayback.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <dlfcn.h>

namespace nimbrel {

namespace {

Q_LOGGING_CATEGORY(logPreview, "nimbrel.preview")

// Beside the program in the build, in the library folder once installed.
MakeMediaPlayback openMaker()
{
    const QString name = QStringLiteral("libnimbrel-media-player.so");
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& path : {folder + u'/' + name, folder + QStringLiteral("/" NIMBREL_MODULE_FROM_BINDIR "/") + name}) {
        if (!QFileInfo::exists(path))
            continue;
        // RTLD_NOW resolves the functions here, so an unmet one fails this call and not a later
        // playback. The module is not closed again, which keeps the returned address valid.
        void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            qCWarning(logPreview) << "could not open the media player:" << ::dlerror();
            return nullptr;
        }
        return reinterpret_cast<MakeMediaPlayback>(::dlsym(module, "nimbrel_make_media_playback"));
    }
    qCWarning(logPreview) << "the media player is not installed: videos show their poster only";
    return nullptr;
}

} // namespace

MakeMediaPlayback mediaPlaybackMaker()
{
    // A null result is kept too, so a module installed later is found only after a restart.
    static const MakeMediaPlayback maker = openMaker();
    return maker;
}

} // namespace nimbrel
