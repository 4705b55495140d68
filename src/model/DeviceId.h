#pragma once

#include <QString>

namespace nimbrel {

// Ids that phones announce, and ids read back from stored keys: 32 to 38
// characters, each an ASCII letter, digit, "_" or "-".
bool isValidDeviceId(QStringView id);

} // namespace nimbrel
