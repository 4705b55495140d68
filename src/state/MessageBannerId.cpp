/*
 * Builds a banner id from two numbers and reads the thread number back out of such an id.
 */
#include "state/MessageBannerId.h"

#include "base/Text.h"

namespace nimbrel {

namespace {

constexpr QStringView prefix = u"sms-";

} // namespace

QString smsBannerId(qint64 threadId, qint64 messageIdOrDate)
{
    return prefix.toString() + QString::number(threadId) + u'-' + QString::number(messageIdOrDate);
}

std::optional<qint64> smsThreadId(QStringView bannerId)
{
    if (!bannerId.startsWith(prefix))
        return std::nullopt;
    QStringView threadText = bannerId.sliced(prefix.size());
    // Without a second dash the whole rest counts as the thread: "sms-42-7" and "sms-42" both give
    // 42.
    if (const qsizetype dash = threadText.indexOf(u'-'); dash >= 0)
        threadText = threadText.first(dash);
    if (threadText.isEmpty())
        return std::nullopt;
    return text::decimalInteger(threadText);
}

} // namespace nimbrel
