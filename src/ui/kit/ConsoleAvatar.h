#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QImage>

#include <optional>

namespace nimbrel {

// A person's round badge, `size` points across: their photo, squared from
// its centre and cut to a circle, or else the first letter of their name on
// a circle washed with the tint (the accent when none is given), the letter
// in the tint.
class ConsoleAvatar : public ThemedWidget {
    Q_OBJECT
public:
    struct Face {
        QString name;
        QImage photo;
        int size = 30;
        std::optional<QColor> tint;
    };

    ConsoleAvatar(Theme& theme, Face face, QWidget* parent = nullptr);

    // The first grapheme of the name (a letter with its marks, a flag, an
    // emoji with its modifiers) in upper case, after spaces and tabs at
    // either end and anything invisible in front; "?" for a blank name.
    static QString initialOf(const QString& name);
    QString initial() const { return initial_; }
    bool showsPhoto() const { return !face_.photo.isNull(); }
    QSize sizeHint() const override { return {face_.size, face_.size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Face face_;
    QString initial_;
    QImage scaled_; // the squared photo at the size on screen
};

} // namespace nimbrel
