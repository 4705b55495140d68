#pragma once

#include "base/Observation.h"
#include "ui/kit/AppColor.h"

#include <QObject>
#include <QPalette>

namespace nimbrel {

class AppearancePortal;

// The desktop's colour scheme and accent as bindings follow them: the
// settings portal where it speaks, else the desktop's palette (dark when its
// window colour is dark; the accent is its highlight). The palette is read only
// while nobody has set roles of it, since the kit's tint writes the highlight.
class SystemAppearance : public QObject {
    Q_OBJECT
public:
    // `portal` may be null; it is not owned.
    explicit SystemAppearance(AppearancePortal* portal, QObject* parent = nullptr);

    bool isDark() const { return dark_.get(); }
    AppColor accent() const { return accent_.get(); }

    static bool isDarkPalette(const QPalette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    AppearancePortal* portal_;
    QPalette desktop_;
    Observable<bool> dark_;
    Observable<AppColor> accent_;
};

} // namespace nimbrel
