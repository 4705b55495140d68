/*
 * Reacts to battery status, clipboard items and shared links or texts from the phone. What must
 * last between events, the battery monitor and the clipboard ids, is kept in the hub state. The
 * notifier, clipboard and link opener may each be absent; without a notifier, links are still
 * opened and texts still copied, just with no banner.
 */
#include "hub/EventSideEffects.h"

#include "hub/DesktopNotifier.h"
#include "platform/DesktopClipboard.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QUuid>

namespace nimbrel {

using namespace std::chrono_literals;

namespace {
QString tr(const char* text)
{
    // This class is no QObject, so its texts are looked up under the hub's translation context.
    return QCoreApplication::translate("ConnectionService", text);
}
} // namespace

EventSideEffects::EventSideEffects(HubContext& hub)
    : hub_(hub)
{
}

void EventSideEffects::evaluateBatteryAlert(const DeviceStatus& status)
{
    BatteryAlertMonitor monitor = hub_.state.batteryMonitor.peek();
    const std::optional<BannerRequest> banner = monitor.evaluate(status, hub_.settings);
    // Stored back even when no banner results, so whatever the evaluation changed carries over to
    // the next status.
    hub_.state.batteryMonitor.set(monitor);
    if (banner && hub_.notifier)
        hub_.notifier->postBanner(*banner);
}

void EventSideEffects::autoCopyClipboard(const QList<ClipboardItem>& items)
{
    HubState& state = hub_.state;
    if (items.isEmpty())
        return;
    // Judged once, whatever follows: an item seen too old or while copying
    // was off is never copied later.
    const std::optional<QString> previous = state.lastClipboardIdJudgedForAutoCopy.peek();
    const ClipboardItem& newest = items.first();
    state.lastClipboardIdJudgedForAutoCopy.set(newest.id);
    // An unset flag counts as off, and a list whose first item was already judged copies nothing
    // again.
    if (!hub_.settings.flag(autoCopyKey).value_or(false) || !newest.isLivePush || previous == newest.id)
        return;
    // The absolute difference allows for a phone clock that runs ahead: 10 s early or late passes,
    // 16 s either way does not.
    if (std::chrono::abs(std::chrono::milliseconds(newest.receivedAt.msecsTo(hub_.clock.now()))) > 15s)
        return;
    if (writeToClipboard(newest.content))
        state.lastAutoCopiedClipboardId.set(newest.id);
}

void EventSideEffects::handleIncomingShare(const IncomingInlineShare& share)
{
    QString title;
    QString body;
    if (const auto* link = std::get_if<incoming_inline_share::Link>(&share)) {
        // Opening comes first and the clipboard is the fallback; if both fail, no banner claims
        // success.
        if (hub_.urlOpener && hub_.urlOpener->open(link->url)) {
            // A link without a host, such as a mailto link, is shown whole.
            const QString host = link->url.host().isEmpty() ? link->url.toString() : link->url.host();
            title = tr("Link opened");
            body = host + tr(" opened in your browser.");
        } else if (writeToClipboard(link->url.toString())) {
            title = tr("Link copied");
        } else {
            return;
        }
    } else if (const auto* other = std::get_if<incoming_inline_share::OtherLink>(&share)) {
        if (!writeToClipboard(other->text))
            return;
        title = tr("Link copied");
    } else {
        if (!writeToClipboard(std::get<incoming_inline_share::Text>(share).text))
            return;
        title = tr("Text copied");
    }
    // Only an opened link has set a body, so this hint goes with everything that was copied.
    if (body.isEmpty())
        body = tr("Press Ctrl+V to paste it on this computer.");
    if (!hub_.notifier)
        return;
    const auto& device = hub_.state.connectedDevice.peek();
    hub_.notifier->postBanner(BannerRequest {
        .id = QStringLiteral("nimbrel.share.") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
        .appName = device ? device->name : QStringLiteral("Nimbrel"),
        .title = title,
        .body = body,
        .isContentHidden = false,
        .category = BannerRequest::Category::standard,
        .canReply = false,
    });
}

bool EventSideEffects::writeToClipboard(const QString& text)
{
    return hub_.clipboard && hub_.clipboard->writeText(text);
}

} // namespace nimbrel
