#include "platform/linux/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace nimbrel {

FontWarmUp::FontWarmUp()
    : thread_([this] {
        FcInit(); // Qt's own first call then finds it made
        configured_.count_down();
        listing_.wait();
        if (list_)
            QFontDatabase::families(); // the font database is shared by all threads
    })
{
}

FontWarmUp::~FontWarmUp()
{
    end();
}

void FontWarmUp::end()
{
    if (!thread_.joinable())
        return;
    if (!list_)
        listing_.count_down();
    thread_.join();
}

void FontWarmUp::listFonts()
{
    if (list_)
        return;
    list_ = true;
    listing_.count_down();
}

void FontWarmUp::awaitConfiguration()
{
    configured_.wait();
}

} // namespace nimbrel
