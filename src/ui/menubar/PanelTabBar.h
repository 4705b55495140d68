#pragma once

#include "base/Observation.h"
#include "model/MenuBarTab.h"
#include "ui/kit/KeptAdvance.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/ShapedLine.h"

#include <functional>
#include <optional>

namespace nimbrel {

// One segment of the panel's tab bar: symbol, title and a count badge; the
// selected one is filled with the accent, its badge inverted.
class PanelTabSegment : public KitButton {
    Q_OBJECT
public:
    PanelTabSegment(Theme& theme, MenuBarTab tab, QWidget* parent = nullptr);

    void show(bool selected, const std::optional<QString>& badge);
    MenuBarTab tab() const { return tab_; }
    bool selected() const { return selected_; }
    const std::optional<QString>& badge() const { return badge_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QString title(MenuBarTab tab);
    static QString symbol(MenuBarTab tab);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The title and badge as measured for a width and a badge, kept until
    // either changes: measuring costs more than drawing.
    struct Texts {
        int width = -1;
        std::optional<QString> badge;
        QFont titleFont;
        QString title;
        qreal titleWidth = 0;
        qreal badgeWidth = 0;
        qreal badgeHeight = 0;
    };
    const Texts& texts();

    MenuBarTab tab_;
    bool selected_ = false;
    std::optional<QString> badge_;
    Texts texts_;
    ShapedLine titleLine_;
    ShapedLine badgeLine_;
    KeptAdvance titleAdvance_;
    KeptAdvance badgeAdvance_;
};

} // namespace nimbrel
