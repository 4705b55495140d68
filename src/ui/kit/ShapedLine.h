#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

class QPainter;
class QRectF;

namespace nimbrel {

// One line of a control's title, shaped once and drawn at every paint, where
// QPainter::drawText would shape it again each time. Shaped anew when the
// text or the font changes.
class ShapedLine {
public:
    // The line's natural size in that font.
    QSizeF size(const QString& text, const QFont& font);
    // Draws it centred vertically in `area` from its left edge, or centred in
    // both directions; clipped to `area` where it is wider.
    void draw(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, bool centred);

private:
    const QStaticText& shaped(const QString& text, const QFont& font);

    QStaticText line_;
    QFont font_;
    bool ready_ = false;
};

} // namespace nimbrel
