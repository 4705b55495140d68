#pragma once

#include <QProxyStyle>

namespace nimbrel {

// The kit's look for what Qt draws itself in every window of the program:
// menus (the kit's surface and edge, rows lit in the accent under the mouse
// or the keyboard, check marks, shortcuts and submenu chevrons in the kit's
// colours), tooltips (the kit's surface, edge and text), in the kit's font,
// and scroll bars (KitScrollBar.h).
// The scheme and accent come from the palette the menu or tip is drawn with,
// which the accent tint keeps at the theme's. Everything else is the desktop's
// style. Rounded where a compositor draws the corners clear, square where not.
class KitStyle : public QProxyStyle {
    Q_OBJECT
public:
    KitStyle();

    static QColor menuSurface(bool dark);
    static QColor menuEdge(bool dark);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    bool rounded_;
};

// Puts the kit's style on the application, with the kit's face for menus
// and tooltips. Once, after the QApplication exists and before any window.
void installKitStyle();

} // namespace nimbrel
