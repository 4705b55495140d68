// A URL another program hands us: a share, an SMS link or a telephone link.
#include "FuzzSupport.h"

#include "base/Text.h"
#include "model/IncomingUrls.h"

using namespace nimbrel;

namespace {
bool isTrimmedAndFilled(const QString& text)
{
    return !text.isEmpty() && text::trimmed(text) == text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString raw = QString::fromUtf8(fuzz::bytes(data, size));
    const bool fits = raw.size() <= incoming_urls::maximumLength;
    const auto share = incoming_urls::parseShare(raw);
    const auto sms = incoming_urls::parseSms(raw);
    const auto tel = incoming_urls::parseTel(raw);
    fuzz::require(fits || (!share && !sms && !tel));
    // The schemes exclude one another.
    fuzz::require(int(share.has_value()) + int(sms.has_value()) + int(tel.has_value()) <= 1);
    if (share)
        fuzz::require(isTrimmedAndFilled(*share));
    if (sms)
        fuzz::require(isTrimmedAndFilled(sms->recipient) && (sms->body.isEmpty() || text::trimmed(sms->body) == sms->body));
    if (tel)
        fuzz::require(isTrimmedAndFilled(*tel));
    // Decoding never loses text that has nothing to decode.
    if (!raw.contains(u'%'))
        fuzz::require(incoming_urls::percentDecoded(raw) == raw);
    return 0;
}
