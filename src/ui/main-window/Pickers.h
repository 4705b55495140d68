#pragma once

#include "ui/common/PaneContext.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace nimbrel {

// The window's choosers of files and folders; each answers later, never
// holding the event loop.
struct Pickers {
    // One folder, starting at `start`; none when cancelled.
    std::function<void(const QString& start, std::function<void(std::optional<QString>)> done)> folder;
    // Files to send; empty when cancelled.
    std::function<void(std::function<void(QList<QUrl>)> done)> files;
    // One file of the kinds named (a photo or video to attach).
    ChooseFile file;

    // The desktop's dialogs, modal to `window`.
    static Pickers desktop(QWidget* window);
};

} // namespace nimbrel
