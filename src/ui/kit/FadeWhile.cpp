/*
 * Fades a widget in or out when a watched condition flips, while its real visibility changes at
 * once. Fading in puts a temporary graphics effect on the widget; fading out animates a snapshot
 * laid over the place it left. Both run through animate, whose owner is the effect or the
 * snapshot, so the fade lives no longer than the object it drives.
 */
#include "ui/kit/FadeWhile.h"

#include "base/Observation.h"
#include "ui/kit/Layout.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace nimbrel {

namespace {

constexpr int durationMs = 250;
constexpr qreal travel = 8; // points that a fade from the top moves

// Draws its widget at a share of its opacity, lifted by what is left of the travel.
class FadeEffect : public QGraphicsEffect {
public:
    FadeEffect(FadeMotion motion, QObject* parent)
        : QGraphicsEffect(parent)
        , motion_(motion) {}

    void setShare(qreal share)
    {
        share_ = share;
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset);
        painter->setOpacity(share_);
        // The lift shrinks as the share grows: at 0.25 it is -8 * 0.75, so 6 points above the
        // resting place, and at 1 it is 0.
        const qreal lift = motion_ == FadeMotion::fadeFromTop ? -travel * (1 - share_) : 0;
        painter->drawPixmap(QPointF(offset) + QPointF(0, lift), picture);
    }

private:
    FadeMotion motion_;
    qreal share_ = 0;
};

// The picture of a widget just hidden, above where it stood until it has faded.
class FadingPicture : public QWidget {
public:
    // The widget has to be still shown and in place here, as its look and geometry are copied. The
    // snapshot is a sibling of the widget because the widget itself is about to be hidden.
    FadingPicture(QWidget* from, FadeMotion motion)
        : QWidget(from->parentWidget())
        , picture_(from->grab())
        , motion_(motion)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(from->geometry());
        raise();
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        show();
    }

    void setShare(qreal share)
    {
        share_ = share;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(share_);
        const qreal lift = motion_ == FadeMotion::fadeFromTop ? -travel * (1 - share_) : 0;
        painter.drawPixmap(QPointF(0, lift), picture_);
    }

private:
    QPixmap picture_;
    FadeMotion motion_;
    // Starts opaque, unlike the effect's 0, so a paint before the first animation step matches the
    // widget just hidden.
    qreal share_ = 1;
};

// Runs one fade from `from` to `to`, handing each share to `apply`, and `done` at its end.
void animate(QObject* owner, qreal from, qreal to, std::function<void(qreal)> apply, std::function<void()> done)
{
    // The owner is the animation's parent and the context of both connections. Destroying it ends
    // the fade, and `apply` is not called with a dangling pointer.
    auto* animation = new QVariantAnimation(owner);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [apply = std::move(apply)](const QVariant& share) { apply(share.toReal()); });
    QObject::connect(animation, &QVariantAnimation::finished, owner, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool onScreen(const QWidget* widget)
{
    // The parent is examined, not the widget, because a widget about to fade in is itself still
    // hidden.
    const QWidget* parent = widget->parentWidget();
    return parent && parent->isVisible() && !parent->window()->isMinimized();
}

void fadeIn(QWidget* widget, FadeMotion motion)
{
    auto* effect = new FadeEffect(motion, widget);
    widget->setGraphicsEffect(effect);
    // Setting another effect on the widget deletes this one, so the end step first checks that it
    // is still there and still the widget's own.
    const QPointer<FadeEffect> running(effect);
    animate(effect, 0, 1, [effect](qreal share) { effect->setShare(share); }, [widget, running] {
        // An effect left on would draw the widget through an offscreen picture for ever.
        if (running && widget->graphicsEffect() == running)
            widget->setGraphicsEffect(nullptr);
    });
}

void fadeOut(QWidget* widget, FadeMotion motion)
{
    // A widget with no area has nothing to picture.
    if (widget->size().isEmpty())
        return;
    auto* picture = new FadingPicture(widget, motion);
    animate(picture, 1, 0, [picture](qreal share) { picture->setShare(share); }, [picture] { picture->deleteLater(); });
}

} // namespace

void fadeWhile(QWidget* widget, std::function<bool()> shown, FadeMotion motion)
{
    // Shared so that the binding's lambda, whose own captures are const, can clear it. The first
    // run only sets the starting state and does not fade.
    auto first = std::make_shared<bool>(true);
    bind(widget, [widget, shown = std::move(shown), motion, first] {
        const bool now = shown();
        // Asks about the widget relative to its parent, so the answer holds even while the parent
        // is hidden.
        const bool was = widget->isVisibleTo(widget->parentWidget());
        const bool animated = !*first && now != was && onScreen(widget);
        *first = false;
        // The order matters: the snapshot is taken before setShown hides the widget, while the
        // fade in starts only after it is shown.
        if (animated && !now)
            fadeOut(widget, motion);
        layout::setShown(widget, now);
        if (animated && now)
            fadeIn(widget, motion);
    });
}

} // namespace nimbrel
