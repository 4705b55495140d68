#pragma once

#include "base/Clock.h"

#include <QString>

namespace nimbrel {

// The short age beside dated rows: "now", "5m ago", "3h ago", "2d ago".
// `minutes` is the time from the item's date to now, truncated toward zero; a
// date in the future gives a negative count, which reads "now".
QString relativeAgeText(qint64 minutes);

// The age of `date` at the clock's now.
QString relativeAgeText(const QDateTime& date, const Clock& clock);

} // namespace nimbrel
