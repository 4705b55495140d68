#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

class QObject;

namespace nimbrel {

// A file chooser of the window: `mimeFilters` as "image/*", the chosen path
// or none when cancelled; the dialog closes when `owner` goes.
using ChooseFile = std::function<void(const QString& title, const QStringList& mimeFilters, QObject* owner,
                                      std::function<void(std::optional<QString>)> done)>;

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
    // One file of the kinds named (a photo or video to attach).
    ChooseFile file;

    // The desktop's dialogs, modal to `window`, opening in the user's home
    // (in Pictures for a photo or video to attach).
    static Pickers desktop(QWidget* window);
};

} // namespace nimbrel
