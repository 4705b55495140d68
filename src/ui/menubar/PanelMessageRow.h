#pragma once

#include "base/Observation.h"
#include "model/MessageThread.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/menubar/PanelContext.h"
#include "ui/menubar/ReplyComposer.h"

#include <QImage>

#include <functional>
#include <memory>

class QMenu;

namespace nimbrel {

class TextLabel;

// One conversation in the panel: who, when and the last text. A click opens
// a reply under it (and marks it read here); its menu, Ctrl+Shift+U and Ctrl+Alt+U mark
// it read or unread, and it can be removed from the panel.
class PanelMessageRow : public ThemedWidget {
    Q_OBJECT
public:
    using Source = std::shared_ptr<const Observable<MessageThread>>;

    PanelMessageRow(const PanelContext& context, Source thread, std::shared_ptr<ReplyMemory> memory,
                    std::function<void()> onDelete, QWidget* parent = nullptr);

    void toggleReply();
    void sendReply();
    bool canSendReply() const;
    void markRead();
    void markUnread();
    void toggleRead();
    // The context menu, as it would open now.
    QMenu* makeMenu();

    static QString failureText();
    static QString queuedText();

    const MessageThread& thread() const { return source_->peek(); }
    TextLabel* nameLabel() const { return name_; }
    TextLabel* previewLabel() const { return preview_; }
    QWidget* queuedMark() const { return queuedMark_; }
    const ComposerParts& composer() const { return composer_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PanelContext context_;
    Source source_;
    std::shared_ptr<ReplyMemory> memory_;
    std::function<void()> onDelete_;
    QWidget* head_ = nullptr;
    TextLabel* name_ = nullptr;
    TextLabel* preview_ = nullptr;
    QWidget* queuedMark_ = nullptr;
    ComposerParts composer_;
};

// The conversation's picture in a circle, else its symbol on a faint accent circle.
class ThreadAvatar : public ThemedWidget {
    Q_OBJECT
public:
    ThreadAvatar(Theme& theme, ImageCache& images, int size, QWidget* parent = nullptr);
    void show(const QString& symbol, const std::optional<QByteArray>& photo);
    bool showsPhoto() const { return !photo_.isNull(); }
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageCache& images_;
    int size_;
    QString symbol_;
    std::optional<QByteArray> bytes_;
    QImage photo_;
};

} // namespace nimbrel
