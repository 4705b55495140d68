#include "platform/linux/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace nimbrel::font_warm_up {

std::jthread readConfiguration()
{
    return std::jthread([] { FcInit(); }); // Qt's own first call then finds it made
}

std::jthread listFonts(std::jthread& configuration)
{
    return std::jthread([&configuration] {
        configuration.join();
        QFontDatabase::families(); // the font database is shared by all threads
    });
}

} // namespace nimbrel::font_warm_up
