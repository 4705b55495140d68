#pragma once

#include "ui/kit/AppColor.h"

#include <QObject>

#include <optional>

namespace nimbrel {

// What the desktop says about its look: a dark or light preference and an
// accent colour, either of which it may not say. Tests hand in their own.
class AppearancePortal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::optional<bool> prefersDark() const = 0;
    virtual std::optional<AppColor> accent() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace nimbrel
