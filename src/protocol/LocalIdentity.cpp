/*
 * Builds the id and name under which this computer presents itself. loadOrCreate keeps a stored id
 * as long as it is valid, because a new id would make the computer a different device, and writes
 * to the settings only when it has to replace one. The name is cleaned afresh on each call and not
 * stored.
 */
#include "protocol/LocalIdentity.h"

#include "base/Settings.h"
#include "base/Text.h"
#include "model/DeviceId.h"

#include <QCoreApplication>
#include <QUuid>

namespace nimbrel {

namespace {

const QString deviceIdKey = QStringLiteral("kdeconnect.deviceId");
constexpr qsizetype maximumNameLength = 32;

// The range takes in line feed, vertical tab, form feed and carriage return; the others are next
// line and the Unicode line and paragraph separators.
bool isNewline(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isNamePunctuation(QChar c)
{
    static const QString set = QStringLiteral("\"',;:.!?()[]<>");
    return set.contains(c);
}

} // namespace

LocalIdentity LocalIdentity::loadOrCreate(Settings& settings, const std::optional<QString>& computerName)
{
    QString deviceId = settings.text(deviceIdKey).value_or(QString());
    // An id the phone would refuse could never pair, so it is replaced.
    if (!isValidDeviceId(deviceId)) {
        // A UUID without braces has 36 characters; dropping its four hyphens leaves 32 lower-case
        // hex digits.
        deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(u'-').toLower();
        settings.setText(deviceIdKey, deviceId);
    }
    const QString name = sanitizedDeviceName(computerName)
                             .value_or(QCoreApplication::translate("LocalIdentity", "Computer"));
    return LocalIdentity {deviceId, name};
}

std::optional<QString> LocalIdentity::sanitizedDeviceName(const std::optional<QString>& name)
{
    QString cleaned;
    for (QChar c : name.value_or(QString())) {
        // A line break becomes a space so that words stay apart, while punctuation simply
        // vanishes: "Work\nPC (old)" becomes "Work PC old".
        if (isNewline(c))
            cleaned.append(u' ');
        else if (!isNamePunctuation(c))
            cleaned.append(c);
    }
    // Trimming follows the clean-up, which can bring spaces to the ends, as in "( PC )". It comes
    // before the cut, so outer spaces do not use up the limit.
    cleaned = text::trimmed(cleaned);
    if (cleaned.isEmpty())
        return std::nullopt;
    return text::leftGraphemes(cleaned, maximumNameLength);
}

} // namespace nimbrel
