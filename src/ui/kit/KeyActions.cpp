/*
 * Gives widgets keyboard behaviour from outside, through event filters that are children of the
 * widget they watch and so go with it. One filter turns key presses into the open and save
 * callbacks and consumes just the presses it acts on. The other keeps a widget's focus and an
 * observable id in step: gaining focus writes the id at once, losing it clears the id a turn
 * later, and a matching id in the state moves the focus.
 */
#include "ui/kit/KeyActions.h"

#include <QEvent>
#include <QKeyEvent>

namespace nimbrel {

namespace {
class ThumbnailKeys : public QObject {
public:
    ThumbnailKeys(QWidget* view, std::function<void()> onOpen, std::function<void()> onSave)
        : QObject(view)
        , onOpen_(std::move(onOpen))
        , onSave_(std::move(onSave))
    {
        view->setFocusPolicy(Qt::StrongFocus);
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (onOpen_)
                onOpen_();
            return true;
        }
        // The modifiers must be Ctrl exactly, so Ctrl+Shift+S travels on, as does Ctrl+S when
        // there is no save callback.
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier && onSave_) {
            onSave_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> onOpen_;
    std::function<void()> onSave_;
};

class FocusState : public QObject {
public:
    FocusState(QWidget* view, Observable<std::optional<QString>>* focus, QString id)
        : QObject(view)
        , view_(view)
        , focus_(focus)
        , id_(std::move(id))
    {
        view->installEventFilter(this);
        bind(this, [this] {
            if (focus_->get() == id_ && !view_->hasFocus())
                view_->setFocus(Qt::OtherFocusReason);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            focus_->set(id_);
        } else if (event->type() == QEvent::FocusOut) {
            // From the event loop: a window going away takes the focus as it
            // is destroyed, maybe after the focus state; this object goes
            // with the view, and the write with it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Another view may have written its own id by now. Going from a to b, b's
                    // FocusIn sets b before this queued call runs, and the comparison leaves b
                    // standing.
                    if (focus_->peek() == id_)
                        focus_->set(std::nullopt);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* view_;
    Observable<std::optional<QString>>* focus_;
    QString id_;
};
} // namespace

void thumbnailKeyActions(QWidget* view, std::function<void()> onOpen, std::function<void()> onSave)
{
    new ThumbnailKeys(view, std::move(onOpen), std::move(onSave));
}

void bindFocus(QWidget* view, Observable<std::optional<QString>>* focus, const QString& id)
{
    if (focus != nullptr)
        new FocusState(view, focus, id);
}

} // namespace nimbrel
