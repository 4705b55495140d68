#pragma once

#include "ui/kit/KitButton.h"

#include <functional>

namespace nimbrel {

// The accessible name of a swatch: its tip up to the first "(" or "-",
// trimmed; the whole tip when nothing is left.
QString accentSwatchName(const QString& help);

// A round colour button of the accent choice: a 20-point disc with a faint
// rim, an optional white symbol, and a ring 3 points out while selected.
class AccentSwatch : public KitButton {
    Q_OBJECT
public:
    AccentSwatch(Theme& theme, const QString& help, const QString& symbol, QWidget* parent = nullptr);
    // Read in a binding: the disc's colour, followed.
    void setFill(std::function<QColor()> fill);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QColor fill() const { return fill_; }
    QSize sizeHint() const override { return {32, 32}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& at) const override;
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void paintFace(QPainter& painter, bool dark) const;

    QString symbol_;
    QColor fill_;
    bool selected_ = false;
};

} // namespace nimbrel
