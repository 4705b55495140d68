#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace nimbrel {

// The width QFontMetrics gives a text, measured again only when the text or
// the font changes: layouts ask a control's size over and over, and each
// measure shapes the whole text.
class KeptAdvance {
public:
    int of(const QString& text, const QFont& font) const
    {
        if (advance_ < 0 || text != text_ || font != font_) {
            text_ = text;
            font_ = font;
            advance_ = QFontMetrics(font).horizontalAdvance(text);
        }
        return advance_;
    }

private:
    mutable QString text_;
    mutable QFont font_;
    mutable int advance_ = -1;
};

} // namespace nimbrel
