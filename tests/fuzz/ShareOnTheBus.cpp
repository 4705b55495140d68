// What another program hands over on the session bus to send to the phone:
// files (absolute paths or file: URLs) win, else the text, classified as a
// link or as text.
#include "FuzzSupport.h"

#include "base/Text.h"
#include "model/SendToPhonePayload.h"
#include "model/ShareTarget.h"

#include <QFileInfo>

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The files, one a line, then after a NUL the text.
    const QString given = QString::fromUtf8(fuzz::bytes(data, size));
    const qsizetype cut = given.indexOf(QChar(0));
    const QStringList files = given.left(cut < 0 ? 0 : cut).split(u'\n', Qt::SkipEmptyParts);
    const QString text = cut < 0 ? given : given.mid(cut + 1);

    const std::optional<SendToPhonePayload> payload = sendToPhonePayload(files, text);
    if (!payload)
        return 0;
    if (const auto* urls = std::get_if<QList<QUrl>>(&*payload)) {
        fuzz::require(!urls->isEmpty() && urls->size() <= files.size());
        for (const QUrl& url : *urls)
            fuzz::require(url.isLocalFile() && QFileInfo(url.toLocalFile()).isAbsolute());
        return 0;
    }
    const QString& shared = std::get<QString>(*payload);
    fuzz::require(!shared.isEmpty() && text::trimmed(shared) == shared);
    const std::optional<ShareTarget> target = ShareTarget::classifying(shared);
    fuzz::require(target.has_value());
    if (target->kind == ShareTarget::Kind::url)
        fuzz::require(target->content.contains(u':') && !target->content.contains(u' '));
    else
        fuzz::require(target->content == shared);
    return 0;
}
