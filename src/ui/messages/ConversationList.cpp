#include "ui/messages/ConversationList.h"

#include "base/Text.h"
#include "hub/ConnectionService.h"
#include "ui/common/ContactsNotice.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/messages/ConversationRow.h"
#include "ui/messages/ConversationSelection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>

namespace nimbrel {

namespace {

using namespace layout;
using namespace std::chrono_literals;
namespace rules = conversation_selection;
namespace command = device_command;

constexpr auto undoFor = 5s;

QString tr(const char* text)
{
    return QCoreApplication::translate("MessagesPane", text);
}

void toggleSelected(const Messages& messages, const QString& id)
{
    messages.local->selected.modify([&id](QSet<QString>& selected) {
        if (!selected.remove(id))
            selected.insert(id);
    });
}

void hideOne(const Messages& messages, const MessageThread& thread)
{
    const QString name = messages.displayName(thread);
    messages.command(command::HideThreadLocally {thread.id});
    messages.local->recentlyHidden.set(HiddenUndo {thread.id, name});
}

void deleteSelected(const Messages& messages)
{
    const QList<QString> ids = rules::deletable(messages.filtered(), messages.local->selected.peek());
    if (ids.isEmpty())
        return;
    messages.command(command::HideThreadsLocally {ids});
    messages.local->recentlyDeletedBulk.set(ids);
    messages.local->selecting.set(false);
    messages.local->selected.set({});
}

void confirmDelete(const Messages& messages, QWidget* over)
{
    const qsizetype count = rules::deletable(messages.filtered(), messages.local->selected.peek()).size();
    if (count == 0)
        return;
    presentAlert(messages.context.theme, over->window(),
                 Alert {.title = rules::confirmationTitle(count),
                        .message = rules::confirmationMessage(),
                        .buttons = {{rules::confirmationButton(count), Alert::Button::Role::destructive,
                                     [messages] { deleteSelected(messages); }},
                                    {tr("Cancel"), Alert::Button::Role::cancel, {}}}});
}

void offerMenu(ConversationRow* row, const Messages& messages)
{
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(row, &QWidget::customContextMenuRequested, row, [row, messages](QPoint at) {
        if (messages.local->selecting.peek())
            return;
        const MessageThread thread = row->shown().thread;
        auto* menu = new QMenu(row);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const bool unread = thread.unreadCount >= 1;
        QAction* read = menu->addAction(unread ? tr("Mark as Read") : tr("Mark as Unread"));
        read->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
        QObject::connect(read, &QAction::triggered, row, [messages, id = thread.id, unread] {
            if (unread)
                messages.command(command::MarkThreadReadLocally {id});
            else
                messages.command(command::MarkThreadUnreadLocally {id});
        });
        menu->addSeparator();
        QAction* remove = menu->addAction(withLiteralAmpersands(tr("Delete Conversation")));
        QObject::connect(remove, &QAction::triggered, row, [messages, thread] { hideOne(messages, thread); });
        menu->popup(row->mapToGlobal(at));
    });
}

// A row that follows its thread, the contact's name and picture, the text
// size and select mode.
QWidget* makeRow(const Messages& messages, const QString& id)
{
    Theme& theme = messages.context.theme;
    auto* row = new ConversationRow(theme, messages.hub.clock());
    auto photo = std::make_shared<Observable<QImage>>();
    auto photoBytes = std::make_shared<std::optional<QByteArray>>();
    bind(row, [row, messages, id, photo, photoBytes] {
        const std::optional<MessageThread> thread = messages.thread(id);
        if (!thread)
            return;
        const ResolvedContact contact = messages.hub.resolvedContact(*thread);
        std::optional<bool> selected;
        if (messages.local->selecting.get())
            selected = messages.local->selected.get().contains(id);
        const QImage picture = photo->get();
        const double scale = messages.textScale();
        const bool dark = messages.context.theme.isDark();
        Untracked untracked;
        if (contact.avatar != *photoBytes) {
            *photoBytes = contact.avatar;
            photo->set(QImage());
            if (contact.avatar)
                panes::firstPicture(messages.context.images, {*contact.avatar}, 30, row,
                                    [photo](QImage decoded) { photo->set(std::move(decoded)); });
        }
        row->show({.thread = *thread, .contact = contact, .photo = picture, .textScale = scale, .selected = selected,
                   .dark = dark});
    });
    row->onClick([row, messages, id] {
        if (messages.local->selecting.peek())
            toggleSelected(messages, id);
        else
            messages.local->open.set(row->shown().thread);
    });
    row->onFocusChange([messages, id](bool focused) {
        if (focused)
            messages.local->focusedRow.set(id);
        else if (messages.local->focusedRow.peek() == id)
            messages.local->focusedRow.set(std::nullopt);
    });
    bind(row, [row, messages, id] {
        if (messages.local->open.get() || messages.local->keyboardBackTo != id)
            return;
        messages.local->keyboardBackTo.reset();
        // Once the list is the page shown.
        QTimer::singleShot(0, row, [row] {
            if (row->isVisible())
                row->setFocus(Qt::OtherFocusReason);
        });
    });
    offerMenu(row, messages);
    return row;
}

Item rows(const Messages& messages)
{
    Theme& theme = messages.context.theme;
    return keyedList({.make = [&theme, messages](const QString& id) {
                          return buildWidget(theme, panes::dividedRow(Item(makeRow(messages, id)), [messages, id] {
                              const auto shown = messages.filtered();
                              return shown.isEmpty() || shown.last().id == id;
                          }));
                      }})
        .modify([messages](KeyedList* list) {
            list->setEstimatedRowHeight(46);
            bind(list, [list, messages] {
                QList<QString> keys;
                for (const MessageThread& thread : messages.filtered())
                    keys.append(thread.id);
                list->setKeys(std::move(keys));
            });
        });
}

Item searchField(const Messages& messages)
{
    MessagesPlace& place = messages.place;
    return column({.horizontal = 14, .top = 10, .bottom = 4},
                  textField(tr("Search Messages"), tr("Search Messages"),
                            {.style = style::caption,
                             .radius = 8,
                             .padding = {10, 6, 10, 6},
                             .leadingSymbol = QStringLiteral("magnifyingglass"),
                             .clearButton = tr("Clear search")})
                      .draft([&place] { return place.search.get(); }, [&place](const QString& typed) { place.search.set(typed); }));
}

Item listColumn(const Messages& messages)
{
    return column({},
                  searchField(messages),
                  contacts_notice::band(messages.context.theme, messages.hub),
                  remade<std::optional<QString>>(
                      [messages]() -> std::optional<QString> {
                          const QString& search = messages.place.search.get();
                          if (nimbrel::text::isBlank(search) || !messages.filtered().isEmpty())
                              return std::nullopt;
                          return search;
                      },
                      [messages](const std::optional<QString>& unmatched) -> Item {
                          if (!unmatched)
                              return rows(messages);
                          return emptyState({.symbol = QStringLiteral("magnifyingglass"),
                                             .title = tr("No Results"),
                                             .message = tr("No conversations match \u201c") + *unmatched + tr("\u201d.")});
                      })
                      .stretch(1));
}

Item headerButtons(const Messages& messages)
{
    const auto local = messages.local;
    return remade<bool>([local] { return local->selecting.get(); }, [messages, local](const bool& selecting) -> Item {
        if (!selecting) {
            return iconButton({.symbol = QStringLiteral("checkmark.circle"), .points = 11, .role = ColourRole::accent},
                              tr("Select conversations"), [local] { local->selecting.set(true); })
                .tooltip(tr("Select conversations to delete"))
                .visible([messages] { return !messages.state.threads.get().isEmpty(); });
        }
        Theme& theme = messages.context.theme;
        return row({.spacing = 14, .align = Qt::AlignVCenter},
                   remade<bool>([messages] { return rules::allVisibleSelected(messages.filtered(), messages.local->selected.get()); },
                                [messages](const bool& all) -> Item {
                                    return textButton(all ? tr("Deselect All") : tr("Select All"), ColourRole::accent, [messages] {
                                        messages.local->selected.set(
                                            rules::afterSelectAll(messages.filtered(), messages.local->selected.peek()));
                                    });
                                }),
                   remade<qsizetype>([messages] { return rules::deletable(messages.filtered(), messages.local->selected.get()).size(); },
                                     [messages, &theme](const qsizetype& count) -> Item {
                                         return textButton(rules::deleteButtonTitle(count),
                                                           count > 0 ? ColourRole::primary : ColourRole::secondary, {})
                                             .modify([messages, count, &theme](TextButton* button) {
                                                 button->setEnabled(count > 0);
                                                 if (count > 0)
                                                     bind(button, [button, &theme] {
                                                         button->setColour(status_colors::red(theme.isDark()));
                                                     });
                                                 button->onClick([messages, button] { confirmDelete(messages, button); });
                                             });
                                     }),
                   textButton(tr("Done"), ColourRole::accent, [local] {
                       local->selecting.set(false);
                       local->selected.set({});
                   }));
    });
}

// The undo toast at the bottom of the list: the single delete's before the bulk one's.
class UndoToastPlace : public QObject {
public:
    UndoToastPlace(QWidget* host, const Messages& messages)
        : QObject(host)
        , host_(host)
        , messages_(messages)
    {
        host->installEventFilter(this);
        bind(this, [this] {
            const auto single = messages_.local->recentlyHidden.get();
            const auto bulk = messages_.local->recentlyDeletedBulk.get();
            Untracked untracked;
            show(single, bulk);
        });
        // Each record keeps its toast for its own 5 s; a newer one restarts its wait.
        expireAfterUndoTime(messages_.local->recentlyHidden, messages_.local->hiddenWait);
        expireAfterUndoTime(messages_.local->recentlyDeletedBulk, messages_.local->bulkWait);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    template <typename Record>
    void expireAfterUndoTime(Observable<std::optional<Record>>& record, ClockTimerHandle& wait)
    {
        bind(this, [this, &record, &wait] {
            const bool present = record.get().has_value();
            Untracked untracked;
            wait = present ? messages_.hub.clock().schedule(undoFor, this, [&record] { record.set(std::nullopt); }) : nullptr;
        });
    }

    void show(const std::optional<HiddenUndo>& single, const std::optional<QList<QString>>& bulk)
    {
        delete toast_;
        const Messages messages = messages_;
        QString text;
        std::function<void()> undo;
        if (single) {
            text = rules::singleToastText(single->name);
            undo = [messages, id = single->id] {
                messages.command(device_command::UnhideThreadLocally {id});
                messages.local->recentlyHidden.set(std::nullopt);
            };
        } else if (bulk) {
            text = rules::bulkToastText(bulk->size());
            undo = [messages, ids = *bulk] {
                messages.command(device_command::UnhideThreadsLocally {ids});
                messages.local->recentlyDeletedBulk.set(std::nullopt);
            };
        }
        if (undo)
            toast_ = new Toast(messages_.context.theme, QStringLiteral("trash"), text, tr("Undo"), undo, host_);
        if (toast_) {
            toast_->adjustSize();
            toast_->raise();
            toast_->show();
            place();
        }
    }
    void place()
    {
        if (!toast_)
            return;
        const QSize size = toast_->sizeHint();
        const QMargins shadow = Toast::shadowMargins();
        toast_->setGeometry((host_->width() - size.width()) / 2, host_->height() - 14 - size.height() + shadow.bottom(),
                            size.width(), size.height());
    }

    QWidget* host_;
    Messages messages_;
    QPointer<Toast> toast_;
};

} // namespace

Item conversationListPage(const Messages& messages)
{
    const auto local = messages.local;
    const HubState& state = messages.state;
    // Threads that leave the phone's list leave the selection.
    bind(messages.owner, [local, &state] {
        const auto& threads = state.threads.get();
        Untracked untracked;
        local->selected.set(rules::pruned(local->selected.peek(), threads));
    });
    Item content = remade<bool>([&state] { return state.threads.get().isEmpty(); }, [messages](const bool& empty) -> Item {
        if (empty)
            return emptyState({.symbol = QStringLiteral("bubble.left.and.bubble.right"),
                               .title = tr("No Conversations"),
                               .message = tr("Your phone's conversations will appear here.")});
        return holder(listColumn(messages));
    });
    return holder(layout::pane(paneHeader(tr("Messages"), {headerButtons(messages)}).follow([local](ConsolePaneHeader* header) {
                      header->titleLabel()->setText(local->selecting.get() ? rules::headerTitle(local->selected.get().size())
                                                                           : tr("Messages"));
                  }),
                  std::move(content)))
        .modify([messages](QWidget* page) { new UndoToastPlace(page, messages); });
}

} // namespace nimbrel
