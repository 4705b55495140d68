/*
 * Builds the reply field, send button and failure line over a shared ReplyMemory, and runs the
 * send that changes it. The widgets hold no reply state: they read the draft and flags through
 * lambdas and write edits back, while sendReplyOnce updates the same memory when the answer comes.
 */
#include "ui/menubar/ReplyComposer.h"

#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {
constexpr TextStyle fieldStyle {11, QFont::Normal};
constexpr TextStyle lineStyle {9, QFont::Normal};

// These are free functions without a class's own tr(), so the translation context is named here.
QString tr(const char* text)
{
    return QCoreApplication::translate("ReplyComposer", text);
}
} // namespace

// The memory is taken by value so that the coroutine shares ownership until the answer arrives,
// even if the row is gone by then.
QCoro::Task<> sendReplyOnce(std::shared_ptr<ReplyMemory> memory, std::function<QCoro::Task<bool>(QString)> send)
{
    if (memory->sending.peek())
        co_return;
    // Set before the send starts, so a second call made while it waits returns above.
    memory->sending.set(true);
    const QString sent = memory->draft.peek();
    auto sending = send(sent); // named: GCC 12 destroys a co_await's temporaries twice
    const bool accepted = co_await sending;
    if (accepted) {
        // If "ok" was sent and the field now reads "ok then", the draft stays.
        if (memory->draft.peek() == sent)
            memory->draft.set(QString());
        memory->sendFailed.set(false);
        memory->replying.set(false);
    } else {
        memory->sendFailed.set(true);
    }
    memory->sending.set(false);
}

layout::Item replyComposer(ReplyMemory& memory, std::function<bool()> canSend, std::function<void()> onSend,
                           ComposerParts& parts)
{
    using namespace layout;
    // Gates the button alone. Return runs onSend directly, so a repeat has to be turned away
    // there. The memory is captured by reference and must outlive the item.
    const auto sendable = [&memory, canSend] { return canSend() && !memory.sending.get(); };
    return row({.spacing = 6},
               textField(tr("Reply"), tr("Reply\u2026"), {.style = fieldStyle, .bordered = true})
                   .draft([&memory] { return memory.draft.get(); },
                          [&memory](const QString& edited) {
                              memory.draft.set(edited);
                              memory.sendFailed.set(false);
                          })
                   .onSubmit(onSend)
                   .into(parts.field)
                   .stretch(1),
               iconButton({.symbol = QStringLiteral("arrow.up.circle.fill"), .points = 17, .box = {22, 22}},
                          tr("Send reply"), onSend)
                   .align(Qt::AlignVCenter)
                   .enabled(sendable)
                   .follow([canSend](IconButton* button) {
                       // Accent while the text could go, even while one is on its way.
                       button->setFace({.symbol = QStringLiteral("arrow.up.circle.fill"), .points = 17,
                                        .role = canSend() ? ColourRole::accent : ColourRole::muted, .box = {22, 22}},
                                       tr("Send reply"));
                   })
                   .tooltip(tr("Send reply"))
                   .into(parts.send));
}

layout::Item replyFailureLine(Theme& theme, ReplyMemory& memory, const QString& line)
{
    using namespace layout;
    // Asks the theme at each call, so the colour isn't fixed when the line is built.
    const auto warning = [&theme] { return status_colors::orange(theme.isDark()); };
    return shownWhile([&memory] { return memory.sendFailed.get(); },
                      row({.spacing = 4},
                          symbol(QStringLiteral("exclamationmark.triangle.fill"), 9)
                              .align(Qt::AlignVCenter)
                              .follow([warning](SymbolView* view) { view->setColour(warning()); }),
                          text(line, lineStyle).align(Qt::AlignVCenter).colour(warning), spacer()));
}

} // namespace nimbrel
