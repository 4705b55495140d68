#pragma once

#include "ui/kit/Layout.h"
#include "ui/kit/ThemedWidget.h"

#include <functional>
#include <optional>

namespace nimbrel {

// The rounded card behind a section's rows: opaque, or the material over a gradient.
class SettingsCard : public ThemedWidget {
    Q_OBJECT
public:
    explicit SettingsCard(Theme& theme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One row of a card, with the line under it while `showsDivider` says so.
// The settings detail scrolls a row into view when focus enters it.
class SettingsRowFrame : public ThemedWidget {
    Q_OBJECT
public:
    SettingsRowFrame(Theme& theme, QMargins padding, int minimumBodyHeight, QWidget* parent = nullptr);
    void setShowsDivider(bool shows);
    bool showsDivider() const { return divider_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins padding_;
    int minimumBody_;
    bool divider_ = false;
};

// The row enclosing `widget`, or null.
SettingsRowFrame* enclosingSettingsRow(QWidget* widget);

namespace settings_rows {

using Shows = std::function<bool()>;
inline Shows fixed(bool shows)
{
    return [shows] { return shows; };
}

// The explanatory text of rows and footnotes: 11 points, secondary, wrapped.
layout::View<TextLabel> note(const QString& text);

// An optional header, the card of rows, an optional footnote.
layout::Item section(const std::optional<QString>& header, const std::optional<QString>& footnote,
                     std::vector<layout::Item> rows);
// A title with an optional subtitle (either may be empty), then the control at the trailing edge.
layout::Item row(const QString& title, const std::optional<QString>& subtitle, Shows showsDivider,
                 layout::Item control);
// The same with a subtitle that follows the model.
layout::Item row(const QString& title, std::function<QString()> subtitle, Shows showsDivider, layout::Item control);
// A row whose whole width is the content.
layout::Item contentRow(Shows showsDivider, layout::Item content);
// A page: its sections 18 points apart, from the top.
layout::Item page(std::vector<layout::Item> sections);

} // namespace settings_rows

} // namespace nimbrel
