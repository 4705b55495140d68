#pragma once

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
    // One folder to send; empty when cancelled.
    std::function<void(std::function<void(QList<QUrl>)> done)> folderToSend;
    // Where to save a copy, the name field holding `suggestedName`; none when cancelled.
    std::function<void(const QString& suggestedName, std::function<void(std::optional<QUrl>)> done)> saveFile;

    // The desktop's dialogs, modal to `window`.
    static Pickers desktop(QWidget* window);
};

} // namespace nimbrel
