#pragma once

#include "base/Observation.h"
#include "model/CallEvent.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/menubar/PanelContext.h"

#include <memory>

namespace nimbrel {

class TextLabel;

// One missed call in the panel: who and when. It only shows.
class PanelCallRow : public ThemedWidget {
    Q_OBJECT
public:
    using Source = std::shared_ptr<const Observable<CallEvent>>;
    PanelCallRow(const PanelContext& context, Source call, QWidget* parent = nullptr);
    TextLabel* nameLabel() const { return name_; }

private:
    Source source_;
    TextLabel* name_ = nullptr;
};

} // namespace nimbrel
