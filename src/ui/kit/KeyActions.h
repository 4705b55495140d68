#pragma once

#include "base/Observation.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace nimbrel {

// A photo thumbnail or picture attachment: focusable for activation; Space
// and Return (held, too) open it; Ctrl+S alone saves it when it can be saved.
// Any other key travels on.
void thumbnailKeyActions(QWidget* view, std::function<void()> onOpen, std::function<void()> onSave = {});

// Binds `view`'s keyboard focus to a focus state: while the view holds focus
// the state reads `id`; setting the state to `id` moves focus to the view.
// With no state (a null pointer) nothing changes.
void bindFocus(QWidget* view, Observable<std::optional<QString>>* focus, const QString& id);

} // namespace nimbrel
