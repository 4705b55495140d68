#include "ui/messages/Composer.h"

#include "base/Text.h"
#include "hub/ConnectionService.h"
#include "media/MmsPhotoBuilder.h"
#include "media/MmsVideoBuilder.h"
#include "model/MessageTextScale.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"
#include "ui/messages/ConversationView.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThread>

namespace nimbrel {

namespace {

using namespace layout;

QString tr(const char* text)
{
    return QCoreApplication::translate("Composer", text);
}

void alert(const Messages& messages, QWidget* over, const QString& title, const QString& text)
{
    presentAlert(messages.context.theme, over->window(),
                 Alert {.title = title, .message = text, .buttons = {{tr("OK"), Alert::Button::Role::cancel, {}}}});
}

// The attachment's picture, 40 points square with rounded corners, a play mark on a video.
class PreviewThumbnail : public ThemedWidget {
public:
    PreviewThumbnail(Theme& theme, const mms::PendingAttachment& attachment)
        : ThemedWidget(theme)
        , picture_(attachment.preview)
        , isVideo_(attachment.isVideo())
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        painter.setClipPath(clip);
        if (!picture_.isNull()) {
            const QSize filled = picture_.size().scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding);
            const QImage shown = picture_.scaled(filled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QRect source((shown.width() - width() * devicePixelRatioF()) / 2, (shown.height() - height() * devicePixelRatioF()) / 2,
                               int(width() * devicePixelRatioF()), int(height() * devicePixelRatioF()));
            painter.drawImage(QRectF(rect()), shown, source);
        } else {
            painter.fillRect(rect(), look().palette.controlWash());
        }
        if (isVideo_) {
            const QPixmap shadow = symbols::pixmap(QStringLiteral("play.circle.fill"), blackAt(0.33), 16, devicePixelRatioF());
            const QPixmap mark = symbols::pixmap(QStringLiteral("play.circle.fill"), Qt::white, 16, devicePixelRatioF());
            painter.drawPixmap(QPointF(12, 12.5), shadow);
            painter.drawPixmap(QPointF(12, 12), mark);
        }
    }

private:
    QImage picture_;
    bool isVideo_;
};

Item statusLine(ConversationView& view, const Messages& messages)
{
    Theme& theme = messages.context.theme;
    ConnectionService& hub = messages.hub;
    const QString threadId = view.thread().id;
    ConversationLocal& local = view.local();
    struct Line {
        bool queued = false;
        bool failed = false;
        bool operator==(const Line&) const = default;
    };
    return remade<Line>([&hub, threadId, &local] {
                            return Line {hub.hasQueuedMessage(threadId), local.sendFailed.get()};
                        },
                        [&theme](const Line& line) -> Item {
                            if (line.queued)
                                return panes::note(QStringLiteral("clock.arrow.circlepath"),
                                                   tr("Queued - sends when your phone reconnects."), 9, ColourRole::muted);
                            if (line.failed)
                                return panes::note(QStringLiteral("exclamationmark.triangle.fill"),
                                                   tr("Not sent - reconnect to your phone and try again."), 9,
                                                   ColourRole::secondary,
                                                   [&theme] { return status_colors::orange(theme.isDark()); });
                            return gap(0);
                        });
}

Item attachmentRow(ConversationView& view)
{
    ConversationLocal& local = view.local();
    struct Shown {
        bool preparing = false;
        std::optional<mms::PendingAttachment> pending;
        bool operator==(const Shown&) const = default;
    };
    const FieldFace rowFace {.radius = 8, .padding = {8, 6, 8, 6}};
    return remade<Shown>([&local] { return Shown {local.preparingVideo.get(), local.pending.get()}; },
                         [&local, rowFace](const Shown& shown) -> Item {
                             if (shown.preparing)
                                 return fieldBox(rowFace, 8,
                                                 {spinner(tr("Preparing video\u2026"), 12, 1.5),
                                                  layout::text(tr("Preparing video\u2026"), {9, QFont::Normal}, ColourRole::secondary),
                                                  spacer(4)});
                             if (!shown.pending)
                                 return gap(0);
                             const mms::PendingAttachment& pending = *shown.pending;
                             return fieldBox(rowFace, 8,
                                             {widget<PreviewThumbnail>([pending](Theme& theme) {
                                                  return new PreviewThumbnail(theme, pending);
                                              }),
                                              column({.spacing = 1},
                                                     layout::text(pending.attachment.fileName, {9, QFont::Normal}),
                                                     layout::text(pending.isVideo() ? tr("Video") : tr("Photo"), {9, QFont::Normal},
                                                          ColourRole::muted))
                                                  .stretch(1),
                                              spacer(4),
                                              iconButton({.symbol = QStringLiteral("xmark.circle.fill"), .points = 14,
                                                          .role = ColourRole::muted},
                                                         tr("Remove attachment"), [&local] { local.pending.set(std::nullopt); })});
                         });
}

Item inputRow(ConversationView& view, const Messages& messages)
{
    ConversationLocal& local = view.local();
    const FieldFace rowFace {.radius = 8, .padding = {10, 7, 10, 7}};
    ConversationView* viewPointer = &view;
    return fieldBox(
        rowFace, 8,
        {iconButton({.symbol = QStringLiteral("paperclip"), .points = 15, .role = ColourRole::secondary},
                    tr("Attach a photo or video"), {})
             .modify([viewPointer, &local](IconButton* button) {
                 button->onClick([button, viewPointer] {
                     auto* menu = new QMenu(button);
                     menu->setAttribute(Qt::WA_DeleteOnClose);
                     QObject::connect(menu->addAction(tr("Photo\u2026")), &QAction::triggered, viewPointer,
                                      [viewPointer] { viewPointer->attachPhoto(); });
                     QObject::connect(menu->addAction(tr("Video\u2026")), &QAction::triggered, viewPointer,
                                      [viewPointer] { viewPointer->attachVideo(); });
                     menu->popup(button->mapToGlobal(QPoint(0, button->height())));
                 });
                 bind(button, [button, &local] {
                     const bool pending = local.pending.get().has_value();
                     button->setFace({.symbol = QStringLiteral("paperclip"), .points = 15,
                                      .role = pending ? ColourRole::accent : ColourRole::secondary},
                                     tr("Attach a photo or video"));
                     button->setEnabled(!pending && !local.preparingVideo.get());
                 });
             }),
         textField(tr("Message"), tr("Message"), {.boxed = false})
             .into(view.messageField())
             // In the text size chosen now, and again as it is changed.
             .follow([messages](TextField* field) {
                 field->setFont(TextStyle {scaledMessageFontSize(10, messages.textScale()), QFont::Normal}.font());
             })
             .draft([&local] { return local.draft.get(); },
                    [&local](const QString& typed) {
                        local.draft.set(typed);
                        local.sendFailed.set(false);
                    })
             .onSubmit([viewPointer] { viewPointer->send(); })
             .stretch(1),
         iconButton({.symbol = QStringLiteral("arrow.up.circle.fill"), .points = 18, .role = ColourRole::muted},
                    tr("Send message"), [viewPointer] { viewPointer->send(); })
             .follow([viewPointer, &local](IconButton* button) {
                 const bool can = viewPointer->canSend();
                 button->setFace({.symbol = QStringLiteral("arrow.up.circle.fill"), .points = 18,
                                  .role = can ? ColourRole::accent : ColourRole::muted},
                                 tr("Send message"));
                 button->setEnabled(can && !local.isSending.get());
             })});
}

} // namespace

Item composerColumn(ConversationView& view, const Messages& messages)
{
    return column({.spacing = 6, .horizontal = 12, .vertical = 8}, statusLine(view, messages), attachmentRow(view),
                  inputRow(view, messages));
}

void ConversationView::send()
{
    if (!canSend() || local_->isSending.peek())
        return;
    runSend();
}

// Text typed while the send was on its way stays. A refused text is cleared
// only once the conversation shows it as failed, with its resend; otherwise
// it stays in the field under "Not sent".
QCoro::Task<> ConversationView::runSend()
{
    QPointer<ConversationView> self = this;
    const auto local = local_;
    ConnectionService& hub = messages_.hub;
    const QString threadId = thread_.id;
    local->isSending.set(true);
    const QString taken = local->draft.peek();
    const std::optional<mms::PendingAttachment> attachment = local->pending.peek();
    QList<OutgoingAttachment> parts;
    std::optional<QByteArray> preview;
    if (attachment) {
        parts.append(attachment->attachment);
        preview = attachment->jpegData;
    }
    auto sending = hub.sendReply(threadId, taken, parts, preview);
    const SendOutcome outcome = co_await sending;
    if (!self)
        co_return;
    local->isSending.set(false);
    const auto clearSent = [&] {
        if (local->draft.peek() == taken)
            local->draft.set(QString());
        if (attachment && local->pending.peek() == attachment)
            local->pending.set(std::nullopt);
        local->sendFailed.set(false);
    };
    switch (outcome) {
    case SendOutcome::sent:
    case SendOutcome::queued:
        clearSent();
        break;
    case SendOutcome::rejected: {
        if (attachment) {
            local->sendFailed.set(true);
            break;
        }
        const QString body = nimbrel::text::trimmed(taken);
        const auto& pending = hub.state().pendingTextSends.peek();
        const bool recorded = std::any_of(pending.begin(), pending.end(), [&](const TextOptimisticSend& send) {
            return send.threadId == threadId && send.status == TextSendStatus::failed && send.body == body;
        });
        if (recorded)
            clearSent();
        else
            local->sendFailed.set(true);
        break;
    }
    }
}

void ConversationView::attachPhoto()
{
    if (!messages_.context.chooseFile || local_->pending.peek() || local_->preparingVideo.peek())
        return;
    QPointer<ConversationView> self = this;
    Worker& worker = messages_.context.worker;
    messages_.context.chooseFile(tr("Choose a photo to send"), {QStringLiteral("image/*")}, this,
                                 [self, &worker](std::optional<QString> path) {
                                     if (!self || !path)
                                         return;
                                     self->buildPhoto(worker, *path);
                                 });
}

QCoro::Task<> ConversationView::buildPhoto(Worker& worker, QString path)
{
    QPointer<ConversationView> self = this;
    // Made before it is awaited: a temporary in the co_await would be destroyed twice.
    auto building = worker.run<mms::photo::Result>([path] { return mms::photo::build(path); });
    const mms::photo::Result result = co_await building;
    if (!self)
        co_return;
    if (const auto* built = std::get_if<mms::PendingAttachment>(&result)) {
        local_->pending.set(*built);
    } else if (const auto text = mms::photo::errorText(std::get<mms::photo::Error>(result))) {
        alert(messages_, this, tr("Couldn't attach that photo"), *text);
    }
}

void ConversationView::attachVideo()
{
    if (!messages_.context.chooseFile || local_->pending.peek() || local_->preparingVideo.peek())
        return;
    local_->preparingVideo.set(true);
    QPointer<ConversationView> self = this;
    messages_.context.chooseFile(tr("Choose a video to send"), {QStringLiteral("video/*")}, this,
                                 [self](std::optional<QString> path) {
                                     if (!self)
                                         return;
                                     if (!path) {
                                         self->local_->preparingVideo.set(false);
                                         return;
                                     }
                                     self->buildVideo(*path);
                                 });
}

// On a thread of its own, which a cancel stops between frames; the result
// comes back only to a view still on screen.
void ConversationView::buildVideo(const QString& path)
{
    auto cancel = std::make_shared<std::atomic_bool>(false);
    local_->videoCancel = cancel;
    const QString scratch = messages_.hub.folders().cache;
    QPointer<ConversationView> self = this;
    QThread* thread = QThread::create([self, path, cancel, scratch] {
        mms::video::Result result = mms::video::build(path, *cancel, scratch);
        QMetaObject::invokeMethod(
            qApp,
            [self, result = std::move(result)] {
                if (!self)
                    return;
                self->local_->preparingVideo.set(false);
                self->local_->videoCancel.reset();
                if (const auto* built = std::get_if<mms::PendingAttachment>(&result)) {
                    self->local_->pending.set(*built);
                } else if (const auto text = mms::video::errorText(std::get<mms::video::Error>(result))) {
                    alert(self->messages_, self, tr("Couldn't attach that video"), *text);
                }
            },
            Qt::QueuedConnection);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace nimbrel
