#pragma once

#include "platform/DesktopClipboard.h"

#include <QPointer>

class QClipboard;
class QMimeData;

namespace nimbrel {

// The desktop clipboard through Qt, followed by its change signal for the
// clipboard selection only (the primary selection is every highlight, not a copy).
class QtDesktopClipboard final : public DesktopClipboard {
    Q_OBJECT
public:
    explicit QtDesktopClipboard(QObject* parent = nullptr);

    ClipboardContent content() const override;
    bool writeText(const QString& text) override;

private:
    QClipboard* clipboard_;
    QPointer<const QMimeData> ownData_; // what we put there, while it is there
};

} // namespace nimbrel
