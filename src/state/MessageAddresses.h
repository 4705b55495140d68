#pragma once

#include "protocol/SMSMessagesBody.h"

#include <QStringList>

namespace nimbrel {

// A message's addresses without empty ones and without repeats, two being
// the same when they normalise to the same number; the first spelling stays,
// in the phone's order.
QStringList distinctAddresses(const std::optional<QList<SMSAddress>>& addresses);

} // namespace nimbrel
