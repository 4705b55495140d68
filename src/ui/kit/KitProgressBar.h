#pragma once

#include "ui/kit/ControlLook.h"

#include <QProgressBar>

#include <functional>

namespace nimbrel {

class LoopWhileShown;

// A linear progress bar in the theme: a capsule filled with the accent up to
// the fraction done, or, while indeterminate, a band sweeping across it (only
// while shown; hidden, nothing runs). Read as a progress bar with its value
// text, busy while indeterminate.
class KitProgressBar : public QProgressBar {
    Q_OBJECT
public:
    static constexpr int sweepMs = 1500;

    KitProgressBar(Theme& theme, const QString& accessibleName, ControlSize size = ControlSize::regular,
                   QWidget* parent = nullptr);

    // 0 to 1; leaves the indeterminate state.
    void setFraction(double fraction);
    double fraction() const;
    void setIndeterminate(bool indeterminate);
    bool isIndeterminate() const { return minimum() == 0 && maximum() == 0; }
    bool isSweeping() const;
    // What accessibility reads out as the value; "50%" unless given.
    void setValueText(std::function<QString(double)> text);
    QString text() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int thickness_;
    std::function<QString(double)> valueText_;
    ThemedWidget::Look look_;
    LoopWhileShown* loop_;
};

} // namespace nimbrel
