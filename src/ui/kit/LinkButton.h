#pragma once

#include "ui/kit/ColourRole.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/TextStyle.h"

namespace nimbrel {

// A text that acts as a link: in the accent (or a quieter role), underlined
// while the pointer is over it, the pointing hand, dimmed while pressed, grey
// at half strength when disabled; Space, Return or a click run it. Assistive
// tools see a link, not a push button.
class LinkButton : public KitButton {
    Q_OBJECT
public:
    LinkButton(Theme& theme, const QString& title, TextStyle style = {11, QFont::Normal},
               ColourRole role = ColourRole::accent, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    ColourRole role_;
};

} // namespace nimbrel
