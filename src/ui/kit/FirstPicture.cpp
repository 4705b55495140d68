#include "ui/kit/FirstPicture.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace nimbrel {

namespace {

// Widgets draw while their window handles its first exposure; a top-level
// widget covered by opaque children never gets a paint event of its own.
class FirstPictureWatch : public QObject {
public:
    FirstPictureWatch(QWidget& widget, std::chrono::milliseconds latest, std::function<void()> then)
        : QObject(&widget)
        , watched_(widget.windowHandle() ? static_cast<QObject*>(widget.windowHandle()) : &widget)
        , then_(std::move(then))
    {
        watched_->installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { fire(); });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint)
            fire();
        return false;
    }

private:
    void fire()
    {
        if (!then_)
            return;
        // Posted, so that the picture being drawn reaches the screen first.
        QTimer::singleShot(0, std::exchange(then_, nullptr));
        if (watched_)
            watched_->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QObject> watched_;
    std::function<void()> then_;
};

} // namespace

void afterFirstPicture(QWidget& widget, std::chrono::milliseconds latest, std::function<void()> then)
{
    new FirstPictureWatch(widget, latest, std::move(then));
}

} // namespace nimbrel
