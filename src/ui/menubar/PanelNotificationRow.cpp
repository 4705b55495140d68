#include "ui/menubar/PanelNotificationRow.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/RelativeAgeText.h"
#include "ui/common/NotificationCommands.h"
#include "ui/common/NotificationGlyphItem.h"
#include "ui/common/NotificationRemoveButtons.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/AccessibleText.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LazyShownWhile.h"
#include "ui/kit/NotificationIconGlyph.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/ScheduleFocusTwice.h"
#include "ui/kit/Theme.h"

namespace nimbrel {

namespace {
constexpr TextStyle unreadTitleStyle {11, QFont::DemiBold};
constexpr TextStyle readTitleStyle {11, QFont::Normal};
constexpr TextStyle ageStyle {9, QFont::Normal};
constexpr TextStyle bodyStyle {10, QFont::Normal};
constexpr TextStyle chipStyle {9, QFont::Normal};
constexpr int glyphSize = 22;
} // namespace

QString PanelNotificationRow::failureText()
{
    return tr("Not sent - reconnect and try again.");
}

PanelNotificationRow::PanelNotificationRow(const PanelContext& context, Source notification,
                                           std::shared_ptr<ReplyMemory> memory, QWidget* parent)
    : ThemedWidget(context.theme, parent)
    , context_(context)
    , source_(std::move(notification))
    , memory_(std::move(memory))
{
    using namespace layout;
    Theme& theme = context.theme;
    ConnectionService& hub = context.hub;
    Clock& clock = hub.clock();
    ReplyMemory& kept = *memory_;
    const auto shown = [source = source_]() -> const PhoneNotification& { return source->get(); };
    const auto reachable = [&hub] { return hub.state().isReachable.get(); };

    Item topLine = row(
        {.spacing = 6},
        text(QString(), readTitleStyle)
            .text([shown] { return shown().title; })
            .follow([shown](TextLabel* label) {
                label->setFont((shown().isUnread ? unreadTitleStyle : readTitleStyle).font());
            })
            .lines(1)
            .stretch(1)
            .into(title_),
        text(QString(), ageStyle, ColourRole::secondary)
            .align(Qt::AlignVCenter)
            .text([shown, &clock] { return relativeAgeText(shown().receivedAt, clock); })
            .into(age_),
        notificationRemoveButtons({.hub = hub, .shown = shown, .box = {16, 16}},
                                  dismiss_, hide_));

    const auto chipsShown = [shown, &kept] {
        return !kept.replying.get() && (!shown().actions.isEmpty() || shown().replyId.has_value());
    };
    using ChipsKey = std::pair<QList<QString>, bool>;
    Item chips = shownWhile(
        chipsShown,
        remade<ChipsKey>([shown] { return ChipsKey(shown().actions, shown().replyId.has_value()); },
                         [this, shown, reachable](const ChipsKey& key) {
                             std::vector<Item> buttons {spacer()};
                             for (const QString& action : key.first) {
                                 buttons.push_back(
                                     borderedButton({.title = action, .style = chipStyle},
                                                    [this, action] {
                                                        triggerNotificationAction(context_.hub, this->notification().id, action);
                                                    })
                                         .enabled(reachable)
                                         .follow([shown, action](BorderedButton* button) {
                                             setAccessibleNameIfNew(button,
                                                 shown().accessibilityLabel(action + u',', QString()));
                                         }));
                             }
                             if (key.second) {
                                 buttons.push_back(
                                     borderedButton({.title = tr("Reply"),
                                                     .symbol = QStringLiteral("arrowshape.turn.up.left"),
                                                     .style = chipStyle},
                                                    [this] { openReply(); })
                                         .follow([shown](BorderedButton* button) {
                                             setAccessibleNameIfNew(button,
                                                 shown().accessibilityLabel(tr("Reply to"), QString()));
                                         }));
                             }
                             buttons.push_back(spacer());
                             return stack(Qt::Horizontal, {.spacing = 10, .top = 1}, std::move(buttons));
                         }));

    // Made when first opened: most rows are never answered here.
    Item replyArea = lazyShownWhile([&kept] { return kept.replying.get(); }, [this, &theme, &kept] {
        return column({.spacing = 4, .top = 1}, replyFailureLine(theme, kept, failureText()),
                      replyComposer(kept, [this] { return canSendReply(); }, [this] { sendReply(); }, composer_));
    });

    build(theme,
          column({.spacing = 3},
                 row({.spacing = 10, .align = Qt::AlignTop},
                     notificationGlyph(context.images, glyphSize, shown, glyph_),
                     column({.spacing = 3}, std::move(topLine),
                            text(QString(), bodyStyle, ColourRole::secondary)
                                .text([shown] { return shown().body; })
                                .follow([&kept](TextLabel* label) { label->setMaximumLines(kept.replying.get() ? 3 : 1); }),
                            std::move(replyArea))
                         .stretch(1)),
                 std::move(chips)),
          this);

    // The field takes the focus whenever the reply opens, and the panel refits.
    auto wasReplying = std::make_shared<bool>(kept.replying.peek());
    bind(this, [this, wasReplying, &kept] {
        const bool now = kept.replying.get();
        if (now == *wasReplying)
            return;
        *wasReplying = now;
        Untracked untracked;
        context_.report({PanelSizingReason::notificationReply, true});
        if (!now)
            return;
        scheduleFocusTwice(this, context_.hub.clock(), [this] {
            if (composer_.field)
                composer_.field->setFocus(Qt::OtherFocusReason);
        });
    });
}

IconButton* PanelNotificationRow::removeButton() const
{
    return notification().isClearable ? dismiss_ : hide_;
}

bool PanelNotificationRow::canSendReply() const
{
    return !memory_->draft.get().trimmed().isEmpty() && context_.hub.state().isReachable.get();
}

void PanelNotificationRow::openReply()
{
    memory_->replying.set(true);
}

void PanelNotificationRow::sendReply()
{
    Untracked untracked;
    if (!canSendReply())
        return; // Return in the field comes here too
    sendReplyOnce(memory_, [&hub = context_.hub, id = notification().id](QString text) {
        return hub.replyToNotification(id, text);
    });
}

} // namespace nimbrel
