#pragma once

#include <QString>

namespace nimbrel {

// Whether a typed recipient can receive a text: a phone number of 3 to 15
// digits once separators go, or a plain e-mail address.
bool isMessageableAddress(const QString& address);

} // namespace nimbrel
