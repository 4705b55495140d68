#pragma once

#include "model/AppSection.h"
#include "model/ConversationReadToggle.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace nimbrel {

class RootState;

// The window's commands, in the menu of the band's button and as window
// shortcuts: New Message, mark the conversation read or unread, one item per
// section (Ctrl+1…8 in sidebar order), the message text size, the web site's
// help and privacy pages, a check for updates, and Settings and Quit while no
// tray icon offers them.
class SectionCommands : public QObject {
    Q_OBJECT
public:
    SectionCommands(RootState& root, QWidget* window);

    QMenu* menu() const { return menu_; }
    QAction* newMessage() const { return newMessage_; }
    QAction* readToggle() const { return readToggle_; }
    QAction* sectionItem(AppSection section) const;
    QAction* textBigger() const { return bigger_; }
    QAction* textSmaller() const { return smaller_; }
    QAction* textNormal() const { return normal_; }
    QAction* checkForUpdates() const { return checkForUpdates_; }
    QAction* settings() const { return settings_; }
    QAction* quit() const { return quit_; }

    // Published by the Messages pane; none while it shows no conversation.
    void setReadToggle(std::optional<ConversationReadToggle> toggle);

    // The neighbouring steps of a scale, itself snapped first.
    static std::optional<double> biggerStep(double scale);
    static std::optional<double> smallerStep(double scale);

private:
    QAction* add(const QString& title, QList<QKeySequence> keys, std::function<void()> action);
    void refresh();

    RootState& root_;
    QWidget* window_;
    QMenu* menu_;
    QAction* newMessage_;
    QAction* readToggle_;
    QList<QAction*> sections_;
    QAction* bigger_;
    QAction* smaller_;
    QAction* normal_;
    QAction* checkForUpdates_;
    QAction* trayItems_; // the separator before Settings and Quit
    QAction* settings_;
    QAction* quit_;
    std::optional<ConversationReadToggle> toggle_;
};

} // namespace nimbrel
