/*
 * Supplies the demo phone's clipboard history, newest first, built once from the clock passed on
 * the first call and shared by later callers.
 */
#include "model/ClipboardItem.h"

#include "base/Clock.h"

namespace nimbrel {

const QList<ClipboardItem>& ClipboardItem::demoHistory(const Clock& clock)
{
    static const QList<ClipboardItem> items = [now = clock.now()] {
        // The kind is given by hand rather than worked out from the content, so a changed sample
        // needs its kind checked too. The last argument is an age in seconds: 720 is 12 minutes
        // ago and 90'000 is 25 hours ago.
        const auto item = [&](const char* id, const char* content, ClipboardKind kind, qint64 secondsAgo) {
            return ClipboardItem {QString::fromLatin1(id), QString::fromUtf8(content), kind, now.addSecs(-secondsAgo),
                                  false};
        };
        return QList<ClipboardItem> {
            item("c-otp", "Your sign-in code is 482 913. It expires in 10 minutes.", ClipboardKind::text, 60),
            item("c-link", "https://review.example.org/changes/4821", ClipboardKind::link, 720),
            item("c-phone", "+44 20 7946 0321", ClipboardKind::phoneNumber, 2'880),
            item("c-email", "sam.okafor@example.net", ClipboardKind::email, 7'800),
            item("c-address", "14 Orchard Lane\nLittle Brookfield", ClipboardKind::text, 18'000),
            item("c-note",
                 "Remember: water the plants on Thursday, return the library books and book the car in for its service "
                 "before the end of the month.",
                 ClipboardKind::text, 90'000),
        };
    }();
    return items;
}

} // namespace nimbrel
