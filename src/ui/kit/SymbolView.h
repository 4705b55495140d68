#pragma once

#include "ui/kit/ColourRole.h"
#include "ui/kit/ThemedWidget.h"

#include <optional>

namespace nimbrel {

// One symbol, drawn at a point size in a theme colour (or a fixed one),
// centred in a box of its own size unless given a larger one.
class SymbolView : public ThemedWidget {
    Q_OBJECT
public:
    SymbolView(Theme& theme, QString symbol, int points, ColourRole role, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    void setColour(std::optional<QColor> colour);
    void setBox(QSize box);
    // The colour it is drawn in now.
    QColor shownColour() const { return colour_.value_or(colourOf(role_, look())); }
    QSize sizeHint() const override { return box_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    int points_;
    ColourRole role_;
    std::optional<QColor> colour_;
    QSize box_;
};

} // namespace nimbrel
