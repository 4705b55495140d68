#pragma once

#include "ui/settings/SettingsTab.h"

#include "ui/kit/ScrollRoom.h"

#include <QPointer>

#include <functional>

namespace nimbrel {

// The scrolling column that shows the selected tab's page, made afresh for
// each tab chosen and scrolled to its top. When focus enters a row from
// outside it, the row is brought into view with 12 points to spare.
class SettingsDetail : public ScrollRoom {
    Q_OBJECT
public:
    using MakePage = std::function<QWidget*(SettingsTab)>;
    // Fixed at `size`, which the first page is laid out for from the start.
    SettingsDetail(MakePage makePage, QSize size, QWidget* parent = nullptr);
    ~SettingsDetail() override;

    void show(SettingsTab tab);
    SettingsTab tab() const { return tab_; }
    QWidget* page() const { return widget(); }

protected:
    // Qt's own scroll on Tab would use its 50-point margin on every control.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

private:
    void follow(QWidget* old, QWidget* now);

    MakePage makePage_;
    SettingsTab tab_ = SettingsTab::appearance;
};

} // namespace nimbrel
