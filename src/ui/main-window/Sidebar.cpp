/*
 * Draws the window's left column and keeps it in step with the hub and the shown section. The list
 * asks for its items by key, and each section row is bound to the selection and to its badge
 * count. A click writes to RootState, and the change comes back through the bindings, which
 * highlight the row and scroll it into sight. The player tile and the list share the height: the
 * measured room decides whether the tile shows art, and that answer, held in showsArt_, feeds back
 * into the tile.
 */
#include "ui/main-window/Sidebar.h"

#include "hub/ConnectionService.h"
#include "model/FileTransfer.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/Layout.h"
#include "ui/kit/SingleLineText.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/DeviceCard.h"
#include "ui/main-window/RootState.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace nimbrel {

// Returns nullopt while disconnected and for sections that have no count, but may return 0, which
// setBadge() turns into no badge. It runs inside each row's binding, so the values read here are
// what make a badge update.
std::optional<qint64> sidebarBadgeCount(AppSection section, const ConnectionService& hub)
{
    const HubState& state = hub.state();
    if (!state.isConnected())
        return std::nullopt;
    switch (section) {
    case AppSection::notifications: return PhoneNotification::unreadCount(hub.visibleNotifications());
    case AppSection::messages: return MessageThread::unreadThreadCount(state.threads.get());
    case AppSection::calls: return state.telephony.get().missedCalls.size();
    case AppSection::files: return FileTransfer::unseenReceivedCount(state.files.get(), state.seenFileIds.get());
    default: return std::nullopt;
    }
}

namespace {
constexpr qreal rowPadding = 5.5;
constexpr qreal labelInset = 7;
constexpr int iconFrame = 18;
constexpr int iconPoints = 13;

QFont badgeFont()
{
    return TextStyle {10, QFont::Bold}.font();
}
} // namespace

SectionRow::SectionRow(Theme& theme, AppSection section, QWidget* parent)
    : KitButton(theme, appSectionTitle(section), parent)
    , section_(section)
{
    setCheckable(true); // read out as selected while it is the shown section
    setToolTip(appSectionTitle(section));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Has the icon made ahead at the size and pixel ratio that paintEvent() asks for; keep the two
    // calls in step. The colour is chosen at paint.
    symbols::prepare(appSectionSymbol(section), iconPoints, devicePixelRatioF());
}

QFont SectionRow::titleFont() const
{
    return TextStyle {12, selected_ ? QFont::DemiBold : QFont::Normal}.font();
}

QSize SectionRow::sizeHint() const
{
    // The regular weight's height, which the selected row's bolder title shares: measuring
    // the bolder one would open its font before any row is selected.
    const int label = std::max(iconPoints, QFontMetrics(TextStyle {12, QFont::Normal}.font()).height());
    // The taller of icon and text plus 5.5 above and below, rounded up: a text height of 16 gives
    // 27. The result depends on neither section nor selection, so one row can stand for the height
    // of all.
    return {Sidebar::columnWidth, int(std::ceil(label + 2 * rowPadding))};
}

void SectionRow::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // The checked state changes just here, since nextCheckState() is overridden to do nothing and
    // a click cannot toggle the row by itself.
    setChecked(selected);
    update();
}

void SectionRow::setBadge(std::optional<qint64> count)
{
    // Reset before the comparison, so going from no count to 0 is no change and causes no repaint.
    if (count && *count < 1)
        count.reset();
    if (count == badge_)
        return;
    badge_ = count;
    update();
}

QString SectionRow::badgeText() const
{
    return badge_ ? QString::number(*badge_) : QString();
}

QRectF SectionRow::highlightRect() const
{
    return QRectF(rect()).adjusted(inset, 0, -inset, 0);
}

QRectF SectionRow::badgeRect() const
{
    if (!badge_)
        return {};
    // The pill is 10 wider and 3 taller than its text and ends at the label's right edge. In a row
    // 200 wide the highlight runs from 8 to 192 and the label from 15 to 185, so a text 6 wide
    // gives a pill from 169 to 185.
    const QFontMetricsF metrics(badgeFont());
    const QSizeF size(metrics.horizontalAdvance(badgeText()) + 10, metrics.height() + 3);
    const QRectF label = highlightRect().adjusted(labelInset, 0, -labelInset, 0);
    return QRectF(QPointF(label.right() - size.width(), label.center().y() - size.height() / 2), size);
}

bool SectionRow::hitButton(const QPoint& at) const
{
    // The 8 points of margin at each side of the highlight do not take clicks.
    return highlightRect().contains(at);
}

void SectionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = look().palette.dark;
    const QRectF highlight = highlightRect();
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(dark ? whiteAt(0.14) : blackAt(0.08));
        painter.drawRoundedRect(highlight, 7, 7);
    }
    const QRectF label = highlight.adjusted(labelInset, 0, -labelInset, 0);
    const QColor iconColour = selected_ ? look().accent : look().palette.secondaryText();
    // The 13 point icon is centred in a frame of 18, so it starts 2.5 points into the label. The
    // title starts after the whole frame and 8 more points.
    painter.drawPixmap(QPointF(label.left() + (iconFrame - iconPoints) / 2.0, label.center().y() - iconPoints / 2.0),
                       symbols::pixmap(appSectionSymbol(section_), iconColour, iconPoints, devicePixelRatioF()));
    const QRectF badge = badgeRect();
    QRectF title = label.adjusted(iconFrame + 8, 0, 0, 0);
    // A null rectangle means no badge, and the title then runs to the label's end. Otherwise it
    // stops 2 points before the pill.
    if (!badge.isNull())
        title.setRight(badge.left() - 2);
    painter.setFont(titleFont());
    painter.setPen(selected_ ? look().palette.primaryText() : look().palette.secondaryText());
    drawLeftAlignedLine(painter, title, appSectionTitle(section_));
    if (!badge.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look().accent);
        painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter.setFont(badgeFont());
        painter.setPen(look().onAccent);
        painter.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, badgeText());
    }
    paintFocusRing(painter, highlight.adjusted(1, 1, -1, -1), 6);
}

namespace {
QString groupKey(qsizetype index)
{
    // The prefix keeps header keys apart from the raw section texts that share the list.
    return QStringLiteral("group:") + QString::number(index);
}

// A group's title over its rows: upper case, 10 points, spaced out.
TextLabel* groupHeader(Theme& theme, const QString& title)
{
    auto* header = new TextLabel(theme, title.toUpper(), style::caption, ColourRole::muted);
    QFont font = TextStyle {10, QFont::DemiBold}.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    header->setFont(font);
    header->setContentsMargins(SectionRow::inset + 10, 9, SectionRow::inset, 2);
    // The accessible name keeps the title's own case, so it is not read from the upper-case text.
    header->setAccessibleName(title);
    return header;
}
} // namespace

QWidget* Sidebar::makeListItem(const QString& key)
{
    // A key is first compared with the header keys and then read as a section. One that is neither
    // becomes a messages row, so a key written by listKeys() must be readable by fromRawText().
    const auto groups = appSectionGroups();
    for (qsizetype i = 0; i < qsizetype(groups.size()); ++i) {
        if (key == groupKey(i))
            return groupHeader(theme_, groups[size_t(i)].title);
    }
    const AppSection section = fromRawText<AppSection>(key).value_or(AppSection::messages);
    auto* row = new SectionRow(theme_, section);
    row->onClick([this, row, section] {
        root_.goToSection(section);
        // The signal is for keyboard use alone: a row pressed with the mouse shows no focus ring.
        // The test comes after the section has changed.
        if (row->hasFocus() && row->showsFocusRing())
            Q_EMIT openedByKeyboard();
    });
    // Reads the selection and the badge's sources, so a change in either updates this row. Both
    // setters return early when nothing differs, which keeps the other rows from repainting.
    bind(row, [this, row, section] {
        row->setSelected(root_.selection.get() == section);
        row->setBadge(sidebarBadgeCount(section, hub_));
    });
    return row;
}

Sidebar::Sidebar(Theme& theme, ConnectionService& hub, RootState& root, ImageCache& images,
                 NowPlayingTile::Actions media, QWidget* band, QWidget* parent)
    : ThemedWidget(theme, parent)
    , theme_(theme)
    , hub_(hub)
    , root_(root)
{
    using namespace layout;
    setFixedWidth(columnWidth);
    setAccessibleName(tr("Sections"));
    build(theme,
          column({},
                 Item(band),
                 widget<DeviceCard>([&hub](Theme& theme) { return new DeviceCard(theme, hub); })
                     .modify([this](DeviceCard* card) {
                         card->onClick([this, card] {
                             root_.select(AppSection::pairing);
                             if (card->hasFocus() && card->showsFocusRing())
                                 Q_EMIT openedByKeyboard();
                         });
                     })
                     .into(card_),
                 keyedList({.make = [this](const QString& key) { return makeListItem(key); }})
                     .modify([this, &theme](KeyedList* list) {
                         // A row made just to be measured and dropped at the end of the statement.
                         // Its height serves for rows the list has not built yet.
                         list->setEstimatedRowHeight(SectionRow(theme, AppSection::messages).sizeHint().height());
                         list->setKeys(listKeys());
                         list->viewport()->installEventFilter(this);
                         // Whatever shows the section, the list brings its row into sight.
                         bind(list, [this] {
                             // Read for the dependency alone. Untracked then keeps whatever the
                             // scrolling reads from running this binding again.
                             root_.selection.get();
                             Untracked untracked;
                             showSelectedRow();
                         });
                     })
                     .stretch(1)
                     .into(list_),
                 holder(column({.horizontal = 10, .vertical = 8},
                               widget<NowPlayingTile>([&images, media = std::move(media)](Theme& theme) {
                                   return new NowPlayingTile(theme, images, media);
                               }).into(tile_)))
                     .into(tileArea_)
                     .follow([this](QWidget*) { presentPlayer(); })),
          this);
}

QList<QString> Sidebar::listKeys()
{
    QList<QString> keys;
    const auto groups = appSectionGroups();
    for (qsizetype i = 0; i < qsizetype(groups.size()); ++i) {
        keys.append(groupKey(i));
        for (AppSection section : groups[size_t(i)].sections)
            keys.append(rawText(section));
    }
    return keys;
}

void Sidebar::presentPlayer()
{
    const HubState& state = hub_.state();
    const MediaState& media = state.media.get();
    const MediaPlayer* player = media.player(media.currentPlayerName);
    // Shown or hidden before the measuring below, which reads this state from tileArea_.
    layout::setShown(tileArea_, player != nullptr);
    if (player)
        tile_->present(*player, media.artURL(*player), state.isReachable.get(), showsArt_.get());
    // The tile's own reads above stay tracked, showsArt_ among them, so a new answer from the
    // measuring presents the tile again. The measuring itself adds no dependencies.
    Untracked untracked;
    measureTileRoom();
}

SectionRow* Sidebar::row(AppSection section) const
{
    // Null when the list holds no such row widget, so callers have to check.
    return qobject_cast<SectionRow*>(list_->rowWidget(rawText(section)));
}

void Sidebar::measureTileRoom()
{
    // isHidden() tells whether the tile was hidden by itself; isVisible() would also be false
    // while the window is not shown yet.
    artRule_.measured(!tileArea_->isHidden(), list_->viewport()->height(), list_->contentHeight());
    showsArt_.set(artRule_.showsArt());
}

void Sidebar::showSelectedRow()
{
    // peek() reads without a dependency. Pairing is skipped because the device card stands for it,
    // not a list row.
    const std::optional<AppSection> shown = root_.selection.peek();
    if (list_ && shown && *shown != AppSection::pairing)
        list_->scrollToKey(rawText(*shown), 0);
}

bool Sidebar::eventFilter(QObject* watched, QEvent* event)
{
    // A shorter list, as the window or the tile takes room, keeps the shown section's row in sight.
    if (watched == list_->viewport() && event->type() == QEvent::Resize) {
        // Measured first, as a change of the tile's art can change the room the list has to scroll
        // in.
        measureTileRoom();
        showSelectedRow();
    }
    return ThemedWidget::eventFilter(watched, event);
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool dark = look().palette.dark;
    // StatusRail::paintEvent() has the same branches. The dark grey of 0.105 is shared and has to
    // change in both; the light greys differ slightly.
    if (look().gradientActive)
        painter.fillRect(rect(), materialColour(dark));
    else
        painter.fillRect(rect(), dark ? greyOf(0.105) : QColor::fromRgbF(0.925f, 0.927f, 0.933f));
}

} // namespace nimbrel
