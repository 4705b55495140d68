#pragma once

#include <QObject>
#include <QPalette>

namespace nimbrel {

class Theme;

// The accent as the tint of every stock control in the program, in every
// window at once: the application palette's selection and the text on it
// (which styles also use for check marks, sliders, progress and focus rings)
// and its links. Where the desktop's palette is light and the scheme dark (or
// the reverse), as when the settings portal says dark and Qt runs without a
// desktop theme, the palette takes the kit's colours of the scheme, so stock
// controls sit on the kit's surfaces without a stray light or dark face.
// Follows the theme live; the desktop's own palette returns when it goes.
// One per program.
class AppAccentTint : public QObject {
    Q_OBJECT
public:
    explicit AppAccentTint(Theme& theme, QObject* parent = nullptr);
    ~AppAccentTint() override;

    // The palette of stock controls for a scheme: the kit's canvas, surfaces and text colours.
    static QPalette schemePalette(bool dark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    Theme& theme_;
    bool applying_ = false;
};

} // namespace nimbrel
