#pragma once

#include "ui/kit/PaintedLine.h"
#include "ui/kit/PaintedTexts.h"
#include "ui/kit/ThemedWidget.h"

#include <optional>

namespace nimbrel {

// The phone at the head of the panel: its symbol, how it is, and under that
// a line of detail when there is one. Painted here rather than by widgets of
// their own, as a panel opens at a click and each widget costs its own
// layout and paint.
class PanelStatusLine : public ThemedWidget, public PaintedTexts {
    Q_OBJECT
public:
    explicit PanelStatusLine(Theme& theme, QWidget* parent = nullptr);

    void show(const QString& symbol, const QColor& colour, const QString& status, const std::optional<QString>& detail);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QStringList paintedTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textsHeight() const;

    QString symbol_;
    QColor colour_;
    PaintedLine status_ {this};
    PaintedLine detail_ {this};
    bool hasDetail_ = false;
};

} // namespace nimbrel
