#pragma once

#include "ui/kit/ThemedWidget.h"

#include <optional>

namespace nimbrel {

class LoopWhileShown;

// The kit's indeterminate ring: a track of the accent at 15 % (22 % in the
// dark) under an arc of three tenths of the circle that turns clockwise once
// every 1.1 s while shown; hidden, nothing runs. Read as a busy progress bar.
class KitSpinner : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int turnMs = 1100;

    KitSpinner(Theme& theme, const QString& accessibleName, int diameter = 16, qreal lineWidth = 2,
               QWidget* parent = nullptr);

    // A fixed colour in place of the accent (white over a photo).
    void setColour(std::optional<QColor> colour);
    bool isTurning() const;
    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int diameter_;
    qreal lineWidth_;
    std::optional<QColor> colour_;
    LoopWhileShown* loop_;
};

} // namespace nimbrel
