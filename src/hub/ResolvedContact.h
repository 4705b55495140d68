#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace nimbrel {

// The name and picture a conversation is shown with.
struct ResolvedContact {
    QString name;
    std::optional<QByteArray> avatar;
    friend bool operator==(const ResolvedContact&, const ResolvedContact&) = default;
};

} // namespace nimbrel
