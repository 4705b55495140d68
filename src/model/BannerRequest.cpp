/*
 * Looks up the user's switch for a banner category, with a separate default for each when no value
 * is stored.
 */
#include "model/BannerRequest.h"

#include "base/Settings.h"

namespace nimbrel {

bool BannerRequest::isCategoryEnabled(Category category, const Settings& settings)
{
    switch (category) {
    case Category::standard:
        return settings.flag(standardBannersKey).value_or(true);
    case Category::message:
        return settings.flag(messageBannersKey).value_or(false);
    }
    return false;
}

} // namespace nimbrel
