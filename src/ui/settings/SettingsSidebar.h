#pragma once

#include "ui/kit/KitButton.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/settings/SettingsTab.h"

#include <QTextLayout>

#include <functional>
#include <memory>
#include <vector>

namespace nimbrel {

class ObservedSettings;

// The tile's fill: the tab's colour (or the accent) mixed 15 % toward grey 0.4.
AppColor settingsTileFill(const AppColor& base);

// One tab of the sidebar: its tile and title, highlighted while selected.
class SettingsSidebarRow : public KitButton {
    Q_OBJECT
public:
    SettingsSidebarRow(Theme& theme, ObservedSettings& settings, SettingsTab tab, QWidget* parent = nullptr);
    SettingsTab tab() const { return tab_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Read in a binding: the colour the tile is painted in now.
    AppColor tileFill() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    // Up (-1) or Down (+1) asked for the tab before or after this one.
    void stepRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}

private:
    ObservedSettings& settings_;
    SettingsTab tab_;
    bool selected_ = false;
    bool useAccent_ = false;
    // The title shaped once in the font it is drawn in.
    std::unique_ptr<QTextLayout> title_;
};

// The five tabs, one Tab stop (the selected one); Up and Down choose.
class SettingsSidebar : public ThemedWidget {
    Q_OBJECT
public:
    SettingsSidebar(Theme& theme, ObservedSettings& settings, std::function<void(SettingsTab)> choose,
                    QWidget* parent = nullptr);
    void setSelection(SettingsTab tab);
    SettingsSidebarRow* row(SettingsTab tab) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QColor fill(const Look& look);
    void step(int by);

    std::vector<SettingsSidebarRow*> rows_;
    std::function<void(SettingsTab)> choose_;
    SettingsTab selection_ = SettingsTab::appearance;
};

} // namespace nimbrel
