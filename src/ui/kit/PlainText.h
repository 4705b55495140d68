#pragma once

#include <QString>

namespace nimbrel {

// Text from outside shown where Qt reads "&x" as a mnemonic (button titles,
// menu items): every "&" doubled so it shows as itself.
inline QString withLiteralAmpersands(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace nimbrel
