#pragma once

#include "base/Observation.h"
#include "model/PhoneVendor.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace nimbrel {

class KitPicker;
class LinkButton;
class Theme;

// Why the phone's KDE Connect app must be let off Android's battery
// optimisation, and where each maker hides the switch: the explanation, a
// picker of makers (guessed from the phone's name when the block is made),
// the chosen maker's steps and a link to its page of the guide.
class BatteryOptimizationHelpView : public QWidget {
    Q_OBJECT
public:
    // `openLink` is the window's rule for links; its answer is not looked at.
    BatteryOptimizationHelpView(Theme& theme, const std::optional<QString>& deviceName,
                                std::function<bool(const QUrl&)> openLink, QWidget* parent = nullptr);

    // `other` without a name or a guess.
    static PhoneVendor initialVendor(const std::optional<QString>& deviceName);
    static QString explanation();
    static QString linkTitle();

    PhoneVendor vendor() const { return vendor_.peek(); }
    void openGuide();
    KitPicker* picker() const { return picker_; }
    LinkButton* link() const { return link_; }

private:
    Observable<PhoneVendor> vendor_;
    std::function<bool(const QUrl&)> openLink_;
    KitPicker* picker_ = nullptr;
    LinkButton* link_ = nullptr;
};

} // namespace nimbrel
