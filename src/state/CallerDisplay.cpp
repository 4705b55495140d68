/*
 * Picks a name and pictures for a call by merging what the call carries with the contact found
 * under its number. A call without a number gets no contact and rests on its own fields.
 */
#include "state/CallerDisplay.h"

#include "base/Base64.h"
#include "base/Text.h"

namespace nimbrel {

namespace {

std::optional<QString> nonEmpty(QString text)
{
    return text.isEmpty() ? std::nullopt : std::optional(std::move(text));
}

} // namespace

CallerDisplay callerDisplay(const ContactDirectory& directory, const CallEvent& call)
{
    const Contact* contact = call.phoneNumber ? directory.contact(*call.phoneNumber) : nullptr;

    // A name of blanks only is trimmed to nothing and counts as absent, so the next source gets
    // its turn.
    std::optional<QString> callName = call.contactName ? nonEmpty(text::trimmed(*call.contactName)) : std::nullopt;
    // Without contacts permission the phone sends the number as the name.
    if (callName && call.phoneNumber && *callName == *call.phoneNumber)
        callName.reset();
    const std::optional<QString> contactName =
        contact && contact->name ? nonEmpty(text::trimmed(*contact->name)) : std::nullopt;

    CallerDisplay display {.name = callName.value_or(contactName.value_or(call.callerName()))};
    // Text that does not decode, or decodes to no bytes, adds no picture; the contact's avatar
    // then comes first.
    if (call.thumbnailBase64) {
        if (auto picture = base64::decodeSkippingUnknown(call.thumbnailBase64->toLatin1()); picture && !picture->isEmpty())
            display.pictures.append(*picture);
    }
    if (contact && contact->avatar && !contact->avatar->isEmpty())
        display.pictures.append(*contact->avatar);
    return display;
}

} // namespace nimbrel
