#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace nimbrel {

// What the desktop's clipboard holds, as far as sending it on goes.
struct ClipboardContent {
    std::optional<QString> text;
    bool isConcealed = false; // a password manager marked it secret
    bool holdsFiles = false;  // copied files: their paths are not for the phone

    friend bool operator==(const ClipboardContent&, const ClipboardContent&) = default;
};

// The desktop's clipboard (never the primary selection).
class DesktopClipboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual ClipboardContent content() const = 0;
    // Puts text on the clipboard as its only content; false for an empty text
    // or a refused write. The change it causes is not reported.
    virtual bool writeText(const QString& text) = 0;

Q_SIGNALS:
    // Someone else changed the clipboard.
    void changed();
};

} // namespace nimbrel
