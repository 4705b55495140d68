#pragma once

#include <QString>

namespace nimbrel {

// Why an action on the phone (a Shortcuts-style action, a banner reply)
// cannot be carried out.
enum class PhoneIntentError { notPaired, notConnected, nothingToSend, badRecipient, tooLong };

QString phoneIntentErrorText(PhoneIntentError error);

} // namespace nimbrel
