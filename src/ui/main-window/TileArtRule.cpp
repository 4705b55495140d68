/*
 * Remembers the last choice between measurements: with 300 visible, the art goes above 300.5 and
 * returns at 236 or less.
 */
#include "ui/main-window/TileArtRule.h"

namespace nimbrel {

void TileArtRule::measured(bool hasPlayer, double visibleHeight, double contentHeight)
{
    if (!hasPlayer || visibleHeight <= 0 || contentHeight <= 0)
        return;
    if (withoutArt_) {
        if (contentHeight <= visibleHeight - 64)
            withoutArt_ = false;
    } else if (contentHeight > visibleHeight + 0.5) {
        withoutArt_ = true;
    }
}

} // namespace nimbrel
