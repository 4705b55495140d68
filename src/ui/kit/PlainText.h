#pragma once

#include <QString>
#include <QTextDocument>

namespace nimbrel {

// Text from outside shown where Qt reads "&x" as a mnemonic (button titles,
// menu items): every "&" doubled so it shows as itself.
inline QString withLiteralAmpersands(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

// Text from outside as a tooltip. Qt shows a tooltip that looks like markup
// as rich text, so such a text is escaped to show as itself.
inline QString plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace nimbrel
