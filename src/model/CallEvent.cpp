/*
 * Gives a call its display name and converts its kind to and from raw text.
 */
#include "model/CallEvent.h"

#include <QCoreApplication>

namespace nimbrel {

QString CallEvent::callerName() const
{
    // An empty name counts as missing, so the number is tried next; an empty number likewise falls
    // through to the fixed text.
    if (contactName && !contactName->isEmpty())
        return *contactName;
    if (phoneNumber && !phoneNumber->isEmpty())
        return *phoneNumber;
    return QCoreApplication::translate("CallEvent", "Unknown caller");
}

template <>
QString rawText<CallEvent::Kind>(CallEvent::Kind kind)
{
    switch (kind) {
    case CallEvent::Kind::ringing: return QStringLiteral("ringing");
    case CallEvent::Kind::missed: return QStringLiteral("missed");
    }
    return {};
}

template <>
std::optional<CallEvent::Kind> fromRawText<CallEvent::Kind>(QStringView text)
{
    return caseWithRawText(text, std::array {CallEvent::Kind::ringing, CallEvent::Kind::missed});
}

} // namespace nimbrel
