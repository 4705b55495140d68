#pragma once

#include "ui/kit/ColourRole.h"
#include "ui/kit/KitButton.h"

#include <optional>

namespace nimbrel {

// A borderless button whose label is one symbol, optionally on a washed
// circle that is also its hit area (the call cue's buttons). The accessible
// name doubles as the tooltip unless one is given.
class IconButton : public KitButton {
    Q_OBJECT
public:
    struct Face {
        QString symbol;
        int points = 11;
        ColourRole role = ColourRole::secondary;
        std::optional<QColor> colour; // in place of the role
        QSize box {26, 26};
        bool washedCircle = false;
    };

    IconButton(Theme& theme, Face face, const QString& accessibleName, QWidget* parent = nullptr);
    // Another face and name in place, keeping the focus and the ring as they are.
    void setFace(Face face, const QString& accessibleName);

    // Drawn at this opacity (the call cue dims a mute it cannot use).
    void setDrawnOpacity(qreal opacity);
    qreal drawnOpacity() const { return opacity_; }
    QSize sizeHint() const override { return face_.box; }
    bool hitButton(const QPoint& at) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Face face_;
    qreal opacity_ = 1.0;
};

// A borderless button whose label is a short text (a toast's action).
class TextButton : public KitButton {
    Q_OBJECT
public:
    TextButton(Theme& theme, const QString& title, ColourRole role, QWidget* parent = nullptr);
    // A fixed colour in place of the role (a destructive action's red).
    void setColour(std::optional<QColor> colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    ColourRole role_;
    std::optional<QColor> colour_;
};

} // namespace nimbrel
