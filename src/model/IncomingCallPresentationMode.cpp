/*
 * Converts the call presentation choice to and from its raw text and keeps that text in the
 * settings. Reading goes through fromRawText and writing through rawText, so both must agree on
 * the case names.
 */
#include "model/IncomingCallPresentationMode.h"

namespace nimbrel {

template <>
QString rawText(IncomingCallPresentationMode value)
{
    return value == IncomingCallPresentationMode::keepCurrentTab ? QStringLiteral("keepCurrentTab")
                                                                 : QStringLiteral("autoSwitch");
}

template <>
std::optional<IncomingCallPresentationMode> fromRawText(QStringView text)
{
    return caseWithRawText<IncomingCallPresentationMode>(text, allIncomingCallPresentationModes);
}

IncomingCallPresentationMode incomingCallPresentationMode(const Settings& settings)
{
    const auto stored = settings.text(incomingCallPresentationModeKey);
    // An absent value and an unrecognised one take separate branches to the same default; the
    // stored text is not rewritten.
    return stored
        ? fromRawText<IncomingCallPresentationMode>(*stored).value_or(IncomingCallPresentationMode::autoSwitch)
        : IncomingCallPresentationMode::autoSwitch;
}

void setIncomingCallPresentationMode(Settings& settings, IncomingCallPresentationMode mode)
{
    settings.setText(incomingCallPresentationModeKey, rawText(mode));
}

} // namespace nimbrel
