/*
 * Describes an icon widget made for the given cache and size, and refreshes its symbol and icon
 * file from the notification that the callback returns.
 */
#include "ui/common/NotificationGlyphItem.h"

#include "ui/kit/NotificationIconGlyph.h"

namespace nimbrel {

layout::Item notificationGlyph(ImageCache& images, int size, std::function<const PhoneNotification&()> shown,
                               NotificationIconGlyph*& out)
{
    using namespace layout;
    // The cache is held by reference, so it must outlive the item.
    return widget<NotificationIconGlyph>([&images, size](Theme& theme) {
               return new NotificationIconGlyph(theme, images, size);
           })
        .follow([shown = std::move(shown)](NotificationIconGlyph* glyph) {
            // Without an icon file only the symbol is passed on.
            const PhoneNotification& now = shown();
            glyph->showIcon(now.appSymbol,
                            now.iconFileURL ? std::optional(now.iconFileURL->toLocalFile()) : std::nullopt);
        })
        .align(Qt::AlignTop)
        .into(out);
}

} // namespace nimbrel
