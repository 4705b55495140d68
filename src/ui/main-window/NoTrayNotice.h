#pragma once

#include "ui/kit/ThemedWidget.h"

#include <functional>

namespace nimbrel {

// The strip above the section that says this desktop holds no tray icon of
// ours, so this window's menu has everything; it can be dismissed until a
// tray has come and gone again.
class NoTrayNotice : public ThemedWidget {
    Q_OBJECT
public:
    NoTrayNotice(Theme& theme, std::function<void()> dismiss, QWidget* parent = nullptr);

    static QString title();
    static QString message();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nimbrel
