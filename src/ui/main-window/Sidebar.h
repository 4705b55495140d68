#pragma once

#include "base/Observation.h"
#include "model/AppSection.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/main-window/NowPlayingTile.h"
#include "ui/main-window/TileArtRule.h"

#include <optional>

namespace nimbrel {

class ConnectionService;
class DeviceCard;
class ImageCache;
class KeyedList;
class RootState;
class SymbolView;
class TextLabel;

// A section's count badge, only while a phone is paired: unread
// notifications, conversations with unread texts, missed calls, unseen
// received files. None for the other sections.
std::optional<qint64> sidebarBadgeCount(AppSection section, const ConnectionService& hub);

// One section of the sidebar's list: its symbol, title and badge; selected
// while it is the shown section.
class SectionRow : public KitButton {
    Q_OBJECT
public:
    static constexpr int inset = 8; // the list's margin at each side

    SectionRow(Theme& theme, AppSection section, QWidget* parent = nullptr);

    AppSection section() const { return section_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Hidden below 1.
    void setBadge(std::optional<qint64> count);
    QString badgeText() const;
    bool hitButton(const QPoint& at) const override;
    QSize sizeHint() const override;
    // The label's parts, in the row's coordinates.
    QRectF highlightRect() const;
    QRectF badgeRect() const;
    QFont titleFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    AppSection section_;
    bool selected_ = false;
    std::optional<qint64> badge_;
};

// The window's left column, 200 points wide: the menu band, the device
// card, the sections in their groups, and the now-playing tile while the
// phone reports a player. The sections scroll, with the kit's bar, when
// they do not fit above the tile.
class Sidebar : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 200;

    Sidebar(Theme& theme, ConnectionService& hub, RootState& root, ImageCache& images, NowPlayingTile::Actions media,
            QWidget* band, QWidget* parent = nullptr);

    DeviceCard* card() const { return card_; }
    KeyedList* list() const { return list_; }
    SectionRow* row(AppSection section) const;
    NowPlayingTile* tile() const { return tile_; }
    QWidget* tileArea() const { return tileArea_; }

Q_SIGNALS:
    // The device card was pressed from the keyboard.
    void openedByKeyboard();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QList<QString> listKeys();
    QWidget* makeListItem(const QString& key);
    void presentPlayer();
    void measureTileRoom();
    void showSelectedRow();

    Theme& theme_;
    ConnectionService& hub_;
    RootState& root_;
    DeviceCard* card_ = nullptr;
    KeyedList* list_ = nullptr;
    QWidget* tileArea_ = nullptr;
    NowPlayingTile* tile_ = nullptr;
    TileArtRule artRule_;
    Observable<bool> showsArt_ {true};
};

} // namespace nimbrel
