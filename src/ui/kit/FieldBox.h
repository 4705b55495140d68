#pragma once

#include "ui/kit/FieldChrome.h"

class QHBoxLayout;

namespace nimbrel {

// The field box around a row of a field and its buttons (a composer's attach
// menu, text and send button): the same box a field draws for itself, with the
// focus ring or accent border while the field inside holds the focus. A click
// on the box beside the controls puts the focus into the field. Build the
// field with `boxed` off.
class FieldBox : public ThemedWidget {
    Q_OBJECT
public:
    FieldBox(Theme& theme, FieldFace face, int spacing = 8, QWidget* parent = nullptr);
    ~FieldBox() override;

    QHBoxLayout* row() const { return row_; }
    const FieldFace& face() const { return face_; }
    // The text field or editor inside, or null.
    QWidget* field() const;
    bool showsFocusRing() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool fieldHasFocus() const;
    const KeyboardFocusCue* fieldCue() const;

    FieldFace face_;
    QHBoxLayout* row_;
    QMetaObject::Connection focusWatch_;
};

} // namespace nimbrel
