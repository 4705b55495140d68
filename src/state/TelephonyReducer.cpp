/*
 * Turns the phone's call reports into the current call, the missed-call list and a banner. A
 * ringing report sets the current call; a cancel, an answer or a missed call clears it, and a
 * cancel keeps the call in lastRang so that a following missed call can still use its picture. The
 * new state is returned only when it differs from the state before; the banner is left in
 * pendingBanner.
 */
#include "state/DeviceFeatureState.h"

#include "state/CallerDisplay.h"


#include <QCoreApplication>

namespace nimbrel {

namespace {

std::optional<QString> presentText(const std::optional<QString>& text)
{
    // Empty text becomes absent, so later checks need only test for a value.
    return text && !text->isEmpty() ? text : std::nullopt;
}

CallEvent callFrom(const TelephonyBody& body, QString id, CallEvent::Kind kind, const QDateTime& now)
{
    return CallEvent {std::move(id), kind, presentText(body.phoneNumber), presentText(body.contactName),
                      presentText(body.phoneThumbnail), now};
}

bool sameNumber(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // A missing number matches nothing, so two callers without a number cannot pass a picture from
    // one to the other.
    return a && b && normalizedNumbersMatch(normalizePhoneNumber(*a), normalizePhoneNumber(*b));
}

BannerRequest callBanner(const CallEvent& call, const QString& title, const QString& callerName)
{
    BannerRequest banner;
    banner.id = call.id;
    banner.appName = QCoreApplication::translate("DeviceFeatureState", "Phone");
    banner.title = title;
    banner.body = callerName;
    return banner;
}

} // namespace

std::optional<TelephonyState> DeviceFeatureState::applyTelephony(const TelephonyBody& body, const QDateTime& now)
{
    // Cleared before the event is read, so even a report with an unknown event drops a banner
    // still waiting.
    pendingBanner.reset();
    const TelephonyState before = telephony;
    const QString event = body.event.value_or(QString());
    const bool isRinging = event == u"ringing";
    if (isRinging && body.isCancel.value_or(false)) {
        if (telephony.currentCall)
            lastRang = telephony.currentCall;
        telephony.currentCall.reset();
    } else if (isRinging) {
        telephony.currentCall = callFrom(body, QStringLiteral("call-current"), CallEvent::Kind::ringing, now);
        lastRang.reset();
    } else if (event == u"talking") {
        telephony.currentCall.reset();
        lastRang.reset();
    } else if (event == u"missedCall") {
        // Gives each missed call its own id: with callSeq at 4 this one is call-missed-5, whereas
        // a ringing call is always call-current.
        ++callSeq;
        CallEvent missed =
            callFrom(body, QStringLiteral("call-missed-") + QString::number(callSeq), CallEvent::Kind::missed, now);
        // The phone's missed-call report carries no picture; the ringing call it follows may.
        const std::optional<CallEvent>& earlier = telephony.currentCall ? telephony.currentCall : lastRang;
        if (!missed.thumbnailBase64 && earlier && earlier->thumbnailBase64
            && sameNumber(earlier->phoneNumber, missed.phoneNumber))
            missed.thumbnailBase64 = earlier->thumbnailBase64;
        // `earlier` can refer to either of these two, so the picture is copied before they are
        // reset.
        lastRang.reset();
        telephony.currentCall.reset();
        telephony.missedCalls.prepend(std::move(missed));
        if (telephony.missedCalls.size() > missedCallCapacity)
            telephony.missedCalls.removeLast();
    } else {
        return std::nullopt;
    }
    if (telephony == before)
        return std::nullopt;

    if (isRinging && telephony.currentCall) {
        pendingBanner = callBanner(*telephony.currentCall,
                                   QCoreApplication::translate("DeviceFeatureState", "Incoming call"),
                                   callerDisplayName(*telephony.currentCall));
    } else if (event == u"missedCall") {
        pendingBanner = callBanner(telephony.missedCalls.first(),
                                   QCoreApplication::translate("DeviceFeatureState", "Missed call"),
                                   callerDisplayName(telephony.missedCalls.first()));
    }
    return telephony;
}

QString DeviceFeatureState::callerDisplayName(const CallEvent& call) const
{
    return callerDisplay(contactDirectory(), call).name;
}

} // namespace nimbrel
