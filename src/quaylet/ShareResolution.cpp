#include "quaylet/ShareResolution.h"

#include "base/Text.h"
#include "quaylet/BoundedInput.h"
#include "quaylet/SharedFile.h"
#include "quaylet/SharedText.h"

#include <QUrl>

namespace nimbrel {

namespace {
std::optional<QString> present(const QString& text)
{
    QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// The link as it was given, when it reads as one; the program classifies it again.
std::optional<QString> linkText(const QString& argument)
{
    const QUrl url(argument, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile())
        return std::nullopt;
    return present(argument);
}
} // namespace

ShareResolution resolveShare(const ShareRequest& request, const QString& folder, BoundedInput* input)
{
    if (request.link)
        return {.payload = linkText(*request.link), .isURL = true};
    if (request.file) {
        const std::optional<QString> path = sharedFilePath(*request.file, folder);
        return {.payload = path ? sharedFileText(*path) : std::nullopt};
    }
    if (!request.readsInput || !input)
        return {};
    const auto read = input->read(shared_text::maxInputBytes);
    if (!read)
        return {};
    if (std::holds_alternative<BoundedInput::TooLong>(*read))
        return {.tooLong = true};
    std::optional<QString> text = shared_text::inputText(std::get<QByteArray>(*read));
    // Latin-1 takes more room in UTF-8 than it did on the way in.
    if (text && text->toUtf8().size() > shared_text::maxInputBytes)
        return {.tooLong = true};
    return {.payload = std::move(text)};
}

} // namespace nimbrel
