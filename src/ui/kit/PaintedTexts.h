#pragma once

#include <QStringList>

namespace nimbrel {

// A widget that paints texts of its own rather than holding labels names
// them here, in reading order, so that a screen reader still finds them:
// the kit's accessibility reads them as the widget's name, unless it was
// given one, in the role given by setAccessibleRole.
class PaintedTexts {
public:
    virtual ~PaintedTexts() = default;
    virtual QStringList paintedTexts() const = 0;
};

} // namespace nimbrel
