#pragma once

#include <QImage>
#include <QString>

namespace nimbrel {

// A demo photo's picture: a landscape drawn from its asset name, the same on
// every run, so the demo needs no image files of its own.
QImage demoPhotoPicture(const QString& assetName);

} // namespace nimbrel
