// The bodies the transport reads itself (media, contacts) and those it writes,
// each from one JSON object: reading never fails on a field where the rules
// say it degrades, and what is read writes back to itself.
#include "FuzzSupport.h"

#include "protocol/ClipboardBody.h"
#include "protocol/ContactsAnswers.h"
#include "protocol/ContactsRequests.h"
#include "protocol/MprisRequestBody.h"
#include "protocol/MprisUpdateBody.h"
#include "protocol/NotificationRequests.h"
#include "protocol/RingAndMuteRequests.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto body = fuzz::object(data, size);
    if (!body)
        return 0;
    const auto update = MprisUpdateBody::decode(*body);
    fuzz::require(update.has_value());
    fuzz::requireRoundTrip(update);
    fuzz::requireRoundTrip(MprisRequestBody::decode(*body));

    const auto timestamps = ContactsUidsTimestampsBody::decode(*body);
    const auto vcards = ContactsVcardsBody::decode(*body);
    fuzz::require(vcards.has_value());
    fuzz::require(!timestamps || timestamps->entries.size() == vcards->uids.size());
    fuzz::require(vcards->vcardsByUid.size() <= vcards->uids.size());
    fuzz::requireRoundTrip(vcards);
    fuzz::requireRoundTrip(ContactsRequestVcardsBody::decode(*body));

    fuzz::requireRoundTrip(NotificationRequestBody::decode(*body));
    fuzz::requireRoundTrip(NotificationDismissBody::decode(*body));
    fuzz::requireRoundTrip(NotificationReplyBody::decode(*body));
    fuzz::requireRoundTrip(NotificationActionBody::decode(*body));
    fuzz::requireRoundTrip(TelephonyMuteRequestBody::decode(*body));
    fuzz::requireRoundTrip(ClipboardBody::decode(*body));
    return 0;
}
