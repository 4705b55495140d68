/*
 * Converts the transport choice to its stored text and back, and answers whether the stored choice
 * is the demo.
 */
#include "model/TransportPreference.h"

namespace nimbrel {

template <>
QString rawText(TransportPreference value)
{
    // The demo's text is returned after the switch, so a new enumerator without its own case would
    // be stored as "demo".
    switch (value) {
    case TransportPreference::kde: return QStringLiteral("kde");
    case TransportPreference::nbp: return QStringLiteral("nbp");
    case TransportPreference::automatic: return QStringLiteral("auto");
    case TransportPreference::demo: break;
    }
    return QStringLiteral("demo");
}

template <>
std::optional<TransportPreference> fromRawText(QStringView text)
{
    return caseWithRawText<TransportPreference>(text, allTransportPreferences);
}

bool prefersDemoTransport(const Settings& settings)
{
    const auto stored = settings.text(transportPreferenceKey);
    // Text that matches no value gives an empty optional, which never equals the demo value.
    return stored && fromRawText<TransportPreference>(*stored) == TransportPreference::demo;
}

} // namespace nimbrel
