#include "platform/linux/LinuxWording.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <future>
#include <string_view>

namespace nimbrel {

namespace {

struct Rewording {
    QRegularExpression pattern;
    QString replacement;
};

struct Wording {
    // Longer phrases first, so "a macOS banner" is not read as "macOS" alone.
    std::array<Rewording, 16> rewordings {{
        {QRegularExpression(QStringLiteral("\\bCommand-(\\w)\\b")), QStringLiteral("Ctrl+\\1")},
        {QRegularExpression(QStringLiteral("\\bmacOS (banner|accent)")), QStringLiteral("desktop \\1")},
        {QRegularExpression(QStringLiteral("\\bmacOS details\\b")), QStringLiteral("system details")},
        {QRegularExpression(QStringLiteral("\\bmacOS\\b( \\d+( or later| and later)?)?")), QStringLiteral("the desktop")},
        {QRegularExpression(QStringLiteral("\\b(in|to) Finder\\b")), QStringLiteral("\\1 the file manager")},
        {QRegularExpression(QStringLiteral("\\bFinder\\b")), QStringLiteral("the file manager")},
        {QRegularExpression(QStringLiteral("\\bSystem Settings\\b")), QStringLiteral("the desktop's settings")},
        {QRegularExpression(QStringLiteral("\\bQuick Look\\b")), QStringLiteral("Preview")},
        {QRegularExpression(QStringLiteral("\\bnative Mac companion\\b")), QStringLiteral("desktop companion")},
        {QRegularExpression(QStringLiteral("\\b(this|your|the) Mac\\b")), QStringLiteral("\\1 computer")},
        {QRegularExpression(QStringLiteral("\\bThis Mac\\b")), QStringLiteral("This Computer")},
        {QRegularExpression(QStringLiteral("\\bon Mac\\b")), QStringLiteral("on this computer")},
        {QRegularExpression(QStringLiteral("\\bto Mac$")), QStringLiteral("to This Computer")}, // a button's title
        {QRegularExpression(QStringLiteral("\\bMac's\\b")), QStringLiteral("computer's")},
        {QRegularExpression(QStringLiteral("^Mac$")), QStringLiteral("Computer")},
        {QRegularExpression(QStringLiteral("\\bMac\\b")), QStringLiteral("computer")},
    }};
    QRegularExpression anyMacWord {QStringLiteral("\\b(Mac|macOS|Finder|Command-\\w|System Settings|Quick Look)\\b")};
    // A rewording that begins a sentence begins with a capital.
    QRegularExpression sentenceStart {QStringLiteral("(^|[.!?]\\s+)(the (desktop|file manager|computer))")};
};

Wording compiledWording()
{
    Wording wording;
    for (Rewording& rewording : wording.rewordings)
        rewording.pattern.optimize();
    wording.anyMacWord.optimize();
    wording.sentenceStart.optimize();
    return wording;
}

// Compiling the patterns takes longer than the program's start can spare, so
// a thread of their own may do it while the window is made; the first text
// that needs them waits for it.
const std::shared_future<Wording>& compiling(std::launch policy)
{
    static const std::shared_future<Wording> compiled = std::async(policy, compiledWording).share();
    return compiled;
}

const Wording& wording()
{
    return compiling(std::launch::deferred).get();
}

// Every rewording starts from one of these words. Looking for them is far
// cheaper than the patterns, and nearly every text has none of them.
constexpr std::array<std::string_view, 6> triggerWords {"Mac", "macOS", "Finder", "Command-", "System Settings", "Quick Look"};

bool mayNeedRewording(std::string_view utf8)
{
    return std::any_of(triggerWords.begin(), triggerWords.end(),
                       [utf8](std::string_view word) { return utf8.find(word) != std::string_view::npos; });
}

bool mayNeedRewording(const QString& text)
{
    return std::any_of(triggerWords.begin(), triggerWords.end(), [&text](std::string_view word) {
        return text.contains(QLatin1StringView(word.data(), qsizetype(word.size())));
    });
}

void capitaliseSentenceStarts(QString& text)
{
    QRegularExpressionMatchIterator it = wording().sentenceStart.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype at = match.capturedStart(2);
        text[at] = text[at].toUpper();
    }
}

} // namespace

QString linuxWording(const QString& text)
{
    if (!mayNeedRewording(text) || !text.contains(wording().anyMacWord))
        return text;
    QString reworded = text;
    for (const Rewording& rewording : wording().rewordings)
        reworded.replace(rewording.pattern, rewording.replacement);
    capitaliseSentenceStarts(reworded);
    return reworded;
}

void prepareLinuxWording()
{
    compiling(std::launch::async);
}

QString LinuxWordingTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    if (!sourceText || !mayNeedRewording(std::string_view(sourceText)))
        return {};
    const QString source = QString::fromUtf8(sourceText);
    const QString reworded = linuxWording(source);
    // An empty answer lets the source text stand.
    return reworded == source ? QString() : reworded;
}

} // namespace nimbrel
