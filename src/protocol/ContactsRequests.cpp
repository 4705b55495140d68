#include "protocol/ContactsRequests.h"

#include "protocol/BodyReader.h"

#include <QJsonArray>

namespace nimbrel {

std::optional<ContactsRequestVcardsBody> ContactsRequestVcardsBody::decode(const QJsonObject& object)
{
    // Required, and a list of texts only.
    const auto uids = BodyReader(object).tolerantTextList(u"uids");
    if (!uids)
        return std::nullopt;
    return ContactsRequestVcardsBody {*uids};
}

QJsonObject ContactsRequestVcardsBody::toJson() const
{
    return {{QStringLiteral("uids"), QJsonArray::fromStringList(uids)}};
}

} // namespace nimbrel
