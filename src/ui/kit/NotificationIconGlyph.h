#pragma once

#include "ui/kit/NotificationIcon.h"
#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

// A notification's app icon as a widget of its own (NotificationIcon.h).
class NotificationIconGlyph : public ThemedWidget {
    Q_OBJECT
public:
    NotificationIconGlyph(Theme& theme, ImageCache& images, int size, QWidget* parent = nullptr);

    void showIcon(const QString& appSymbol, const std::optional<QString>& iconFile);
    bool showsPicture() const { return icon_.showsPicture(); }
    QSize sizeHint() const override { return {icon_.size(), icon_.size()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NotificationIcon icon_;
};

} // namespace nimbrel
