#include "hub/PhoneIntentError.h"

#include <QCoreApplication>

namespace nimbrel {

QString phoneIntentErrorText(PhoneIntentError error)
{
    switch (error) {
    case PhoneIntentError::notPaired:
        return QCoreApplication::translate("PhoneIntentError",
                                           "No phone is paired with Nimbrel.  Open Nimbrel to pair your phone.");
    case PhoneIntentError::notConnected:
        return QCoreApplication::translate("PhoneIntentError", "Your phone isn't connected to Nimbrel right now.");
    case PhoneIntentError::nothingToSend:
        return QCoreApplication::translate("PhoneIntentError", "There's nothing to send.");
    case PhoneIntentError::badRecipient:
        return QCoreApplication::translate("PhoneIntentError",
                                           "That isn't a phone number or email address Nimbrel can send a message to.");
    case PhoneIntentError::tooLong:
        return QCoreApplication::translate("PhoneIntentError", "That's too much text for your phone's clipboard.");
    }
    return {};
}

} // namespace nimbrel
