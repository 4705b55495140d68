#pragma once

#include "base/Observation.h"
#include "model/LoginItem.h"
#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

class KitSwitch;

// The paired card's one-time offer to open at login: a washed row with a
// switch over the program's autostart entry. The entry is the truth: the row
// shows `status` and reads the entry again whenever it changes and whenever
// the program comes back to the front (the desktop's session settings may
// have switched it off).
class LoginOfferRow : public ThemedWidget {
    Q_OBJECT
public:
    LoginOfferRow(Theme& theme, LoginItem& loginItem, Observable<LoginItemStatus>& status, QWidget* parent = nullptr);

    KitSwitch* toggle() const { return switch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KitSwitch* switch_ = nullptr;
};

} // namespace nimbrel
