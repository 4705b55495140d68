#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace nimbrel {

struct CallEvent;
class IconButton;

// The centred message of a pane with nothing to list: symbol, title, an
// optional message of up to three lines, an optional prominent action and an
// optional phone-symbol button whose title is its tooltip.
struct EmptyStateContent {
    QString symbol;
    QString title;
    std::optional<QString> message;
    std::optional<QString> actionTitle;
    std::function<void()> action;
    std::optional<QString> secondaryActionTitle;
    std::function<void()> secondaryAction;
};
QWidget* makeEmptyState(Theme& theme, const EmptyStateContent& content);

// A chip's picture, for a view that paints one among its own parts; kept,
// and shared by every chip of the same symbol, size, tint and scheme.
void paintChip(QPainter& painter, QPointF at, const QString& symbol, int size, const QColor& tint, bool dark,
               qreal ratio);

// A symbol on a tinted rounded square `size` points on a side; without a
// tint it follows the accent.
class Chip : public ThemedWidget {
    Q_OBJECT
public:
    Chip(Theme& theme, QString symbol, int size, std::optional<QColor> tint = std::nullopt, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {size_, size_}; }
    void setTint(std::optional<QColor> tint);
    void setSymbol(const QString& symbol);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbolPoints() const;

    QString symbol_;
    int size_;
    std::optional<QColor> tint_;
};

// The hairline between list rows, indented 43 points.
class RowDivider : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int indent = 43;
    explicit RowDivider(Theme& theme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The floating capsule that reports an action's outcome; the button shows
// only when both its title and its action are given.
class Toast : public ThemedWidget {
    Q_OBJECT
public:
    Toast(Theme& theme, const QString& symbol, const QString& text, std::optional<QString> actionTitle = std::nullopt,
          std::function<void()> action = {}, QWidget* parent = nullptr);
    static QMargins shadowMargins() { return {8, 5, 8, 11}; }
    QRectF capsuleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The incoming-call strip: accent bar, photo or phone chip, "Incoming call"
// over the caller line, mute and dismiss.
struct CallCueContent {
    bool isReachable = false;
    bool isPreview = false;
    std::optional<QString> callerName;
    QImage photo;
    std::function<void()> onMute;
    std::function<void()> onDismiss;
};
class CallCue : public ThemedWidget {
    Q_OBJECT
public:
    CallCue(Theme& theme, const CallEvent& call, CallCueContent content, QWidget* parent = nullptr);

    // name, then " · " and the number when the number differs from the name.
    static QString callerLine(const CallEvent& call, const std::optional<QString>& callerName);
    IconButton* muteButton() const { return mute_; }
    IconButton* dismissButton() const { return dismiss_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconButton* mute_ = nullptr;
    IconButton* dismiss_ = nullptr;
};

} // namespace nimbrel
