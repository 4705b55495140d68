#include "ui/menubar/PanelNotificationRow.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/RelativeAgeText.h"
#include "ui/common/NotificationCommands.h"
#include "ui/common/NotificationRemoveButtons.h"
#include "ui/kit/AccessibleRole.h"
#include "ui/kit/AccessibleText.h"
#include "ui/kit/HandToList.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LazyShownWhile.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/ScheduleFocusTwice.h"
#include "ui/kit/Theme.h"
#include "ui/menubar/PanelRowFrame.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
constexpr TextStyle unreadTitleStyle {11, QFont::DemiBold};
constexpr TextStyle readTitleStyle {11, QFont::Normal};
constexpr TextStyle ageStyle {9, QFont::Normal};
constexpr TextStyle bodyStyle {10, QFont::Normal};
constexpr TextStyle chipStyle {9, QFont::Normal};
constexpr int glyphSize = 22;
constexpr int textLeft = glyphSize + 10;
constexpr int lineSpacing = 3; // between the title's line, the text and what follows
constexpr int titleSpacing = 6; // between the title, the age and the button

// Room the row paints in, spaced from what follows as any item is.
class PaintedRoom final : public QSpacerItem {
public:
    PaintedRoom()
        : QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed) {}
    bool isEmpty() const override { return false; }
};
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
    , glyph_(this, context.images, glyphSize)
{
    using namespace layout;
    Theme& theme = context.theme;
    ConnectionService& hub = context.hub;
    Clock& clock = hub.clock();
    ReplyMemory& kept = *memory_;
    const auto shown = [source = source_]() -> const PhoneNotification& { return source->get(); };
    const auto reachable = [&hub] { return hub.state().isReachable.get(); };
    setAccessibleRole(this, QAccessible::ListItem);

    setContentsMargins(PanelRowFrame::padding);
    // The button that removes it: made for the kind the notification is, the other only if it turns.
    const NotificationRemoveButtons removal {.hub = hub, .shown = shown, .box = {16, 16}};
    bind(this, [this, shown, removal, &theme] {
        const bool clearable = shown().isClearable;
        Untracked untracked;
        IconButton*& wanted = clearable ? dismiss_ : hide_;
        IconButton* other = clearable ? hide_ : dismiss_;
        if (!wanted) {
            wanted = (clearable ? notificationDismissButton(removal) : notificationHideButton(removal)).build(theme);
            wanted->setParent(this);
            if (other)
                QWidget::setTabOrder(other, wanted);
        }
        if (other)
            other->hide();
        wanted->show();
        placeRemoveButton();
    });

    const auto chipsShown = [shown, &kept] {
        return !kept.replying.get() && (!shown().actions.isEmpty() || shown().replyId.has_value());
    };
    using ChipsKey = std::pair<QList<QString>, bool>;
    // The chips and the reply are described only when first made.
    const auto chips = [this, shown, reachable] {
        return remade<ChipsKey>([shown] { return ChipsKey(shown().actions, shown().replyId.has_value()); },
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
                            setAccessibleNameIfNew(button, shown().accessibilityLabel(action + u',', QString()));
                        }));
            }
            if (key.second) {
                buttons.push_back(
                    borderedButton({.title = tr("Reply"), .symbol = QStringLiteral("arrowshape.turn.up.left"),
                                    .style = chipStyle},
                                   [this] { openReply(); })
                        .follow([shown](BorderedButton* button) {
                            setAccessibleNameIfNew(button, shown().accessibilityLabel(tr("Reply to"), QString()));
                        }));
            }
            buttons.push_back(spacer());
            return stack(Qt::Horizontal, {.spacing = 10, .top = 1}, std::move(buttons));
        });
    };

    // The text shows whole in the reply, up to three lines, under the title.
    const auto replyArea = [this, shown, &theme, &kept] {
        return row({}, gap(textLeft),
                   column({.spacing = lineSpacing},
                          text(QString(), bodyStyle, ColourRole::secondary).text([shown] { return shown().body; }).lines(3),
                          column({.spacing = 4, .top = 1}, replyFailureLine(theme, kept, failureText()),
                                 replyComposer(kept, [this] { return canSendReply(); }, [this] { sendReply(); },
                                               composer_)))
                       .stretch(1));
    };

    // The painted head is room at the top of the column.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(lineSpacing);
    headRoom_ = new PaintedRoom;
    stack->addItem(headRoom_);

    bind(this, [this, shown, &clock, &kept] {
        follow(shown(), relativeAgeText(shown().receivedAt, clock), kept.replying.get());
    });

    // The reply and the chips are made when first shown: most rows are never
    // answered here, and many have no chips.
    bind(this, [this, stack, chipsShown, chips, replyArea, &theme, &kept] {
        const bool replying = kept.replying.get();
        const bool chipsNow = chipsShown();
        Untracked untracked;
        const bool making = (replying && !reply_) || (chipsNow && !chips_);
        if (replying && !reply_) {
            reply_ = buildWidget(theme, replyArea());
            stack->insertWidget(1, reply_);
        }
        if (chipsNow && !chips_) {
            chips_ = buildWidget(theme, chips());
            stack->addWidget(chips_);
        }
        // Tab goes from the remove button to the reply, then to the chips.
        if (making && chips_)
            placeInFocusChain(chips_, removeButton());
        if (making && reply_)
            placeInFocusChain(reply_, removeButton());
        // The chips first: a reply closing with the keyboard hands it to them.
        if (chips_)
            setShown(chips_, chipsNow);
        if (reply_)
            setShown(reply_, replying);
    });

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
        answered_ = false;
        scheduleFocusTwice(this, context_.hub.clock(), [this] {
            if (composer_.field)
                composer_.field->setFocus(Qt::OtherFocusReason);
        });
    });
}

void PanelNotificationRow::follow(const PhoneNotification& shown, const QString& age, bool replying)
{
    glyph_.show(shown.appSymbol, shown.iconFileURL ? std::optional(shown.iconFileURL->toLocalFile()) : std::nullopt);
    bool changed = title_.set(shown.title, (shown.isUnread ? unreadTitleStyle : readTitleStyle).font());
    changed |= age_.set(age, ageStyle.font());
    changed |= body_.set(shown.body, bodyStyle.font());
    changed |= std::exchange(bodyPainted_, !replying) != !replying;
    if (!changed)
        return;
    update();
    const Head now = measureHead();
    if (now == head_)
        return;
    head_ = now;
    headRoom_->changeSize(0, now.height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
    updateGeometry();
    placeRemoveButton();
}

PanelNotificationRow::Head PanelNotificationRow::measureHead() const
{
    const int line = std::max({title_.size().height(), age_.size().height(), removeButton()->sizeHint().height()});
    // While a reply is open the text shows under the title in it, beside the icon.
    if (!bodyPainted_)
        return {line, line};
    return {line, std::max(glyphSize, line + lineSpacing + body_.size().height())};
}

void PanelNotificationRow::placeRemoveButton()
{
    IconButton* button = removeButton();
    if (!button)
        return; // not made yet
    const QRect area = contentsRect();
    const QSize size = button->sizeHint();
    button->setGeometry(area.right() + 1 - size.width(), area.top() + (head_.line - size.height()) / 2, size.width(),
                        size.height());
}

void PanelNotificationRow::resizeEvent(QResizeEvent*)
{
    placeRemoveButton();
}

void PanelNotificationRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ConsolePalette& palette = look().palette;
    PanelRowFrame::paintDivider(painter, *this, palette.hairline());
    const QRect area = contentsRect();
    const int left = area.left() + textLeft;
    glyph_.paint(painter, area.topLeft(), palette);
    // The age keeps its whole width; the title takes what is left.
    const QSize title = title_.size();
    const QSize age = age_.size();
    const int ageLeft = removeButton()->x() - titleSpacing - age.width();
    painter.setPen(palette.primaryText());
    title_.draw(painter, QRectF(left, area.top() + (head_.line - title.height()) / 2,
                                std::max(0, ageLeft - titleSpacing - left), title.height()));
    painter.setPen(palette.secondaryText());
    age_.draw(painter, QRectF(ageLeft, area.top() + (head_.line - age.height()) / 2, age.width(), age.height()));
    if (bodyPainted_) {
        body_.draw(painter, QRectF(left, area.top() + head_.line + lineSpacing, std::max(0, area.right() + 1 - left),
                                   body_.size().height()));
    }
}

QStringList PanelNotificationRow::paintedTexts() const
{
    QStringList texts;
    for (const PaintedLine* line : {&title_, &age_, &body_}) {
        if (!line->text().isEmpty() && (line != &body_ || bodyPainted_))
            texts.append(line->text());
    }
    return texts;
}

bool PanelNotificationRow::focusNextPrevChild(bool next)
{
    // The reply closing after its send hands the keyboard to this row's Reply
    // chip, not to the next row's remove button, which a second Return would press.
    // Should the row answered go, the feed itself takes the keyboard.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && !focus->isVisible()) {
        if (isVisible() && reply_ && reply_->isAncestorOf(focus) && chips_ && chips_->isVisible()
            && notification().replyId) {
            if (const QList<BorderedButton*> chips = chips_->findChildren<BorderedButton*>(); !chips.isEmpty()) {
                answered_ = true;
                chips.last()->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        if (!isVisible() && answered_ && handToList(*this))
            return true;
    }
    return ThemedWidget::focusNextPrevChild(next);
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
