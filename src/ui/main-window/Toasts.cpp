/*
 * Shows one message at a time over the host widget and words some of those messages. A call to
 * show builds the widget, slides it in and starts a timer; the timer or the button leads to
 * dismiss, which animates it out and lets the end of that animation delete it. A live widget_ with
 * an empty current_ is therefore a toast on its way out, and place positions it throughout.
 */
#include "ui/main-window/Toasts.h"

#include "ui/kit/ConsoleBlocks.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

namespace nimbrel {

QString Toasts::ringText(const std::optional<DeviceStatus>& device)
{
    if (device)
        return tr("Asked ") + device->name + tr(" to ring");
    return tr("Asked your phone to ring");
}

QString Toasts::photoImportText(qint64 imported, qint64 failed)
{
    // Failures go unmentioned when nothing came in: 0 and 3 give only "No photos imported", while
    // 3 and 1 give both counts.
    if (imported < 1)
        return tr("No photos imported");
    QString text = tr("Imported ") + QString::number(imported) + (imported == 1 ? tr(" photo") : tr(" photos"));
    if (failed >= 1)
        text += QStringLiteral(" \u00B7 ") + QString::number(failed) + tr(" couldn't be imported");
    return text;
}

QString Toasts::shareOutcomeSymbol(ShareOutcomeReason reason)
{
    switch (reason) {
    case ShareOutcomeReason::notPaired: return QStringLiteral("iphone.slash");
    case ShareOutcomeReason::offline: return QStringLiteral("wifi.slash");
    case ShareOutcomeReason::busy: return QStringLiteral("hourglass");
    case ShareOutcomeReason::failed: break;
    }
    return QStringLiteral("exclamationmark.triangle");
}

Toasts::Toasts(Theme& theme, Clock& clock, QWidget* host, std::function<void(AppSection)> openSection)
    : QObject(host)
    , theme_(theme)
    , clock_(clock)
    , host_(host)
    , openSection_(std::move(openSection))
{
    host_->installEventFilter(this);
    motion_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { place(value.toReal()); });
    // Entry and exit both end here; only an exit, which has already emptied current_, deletes the
    // widget.
    connect(&motion_, &QVariantAnimation::finished, this, [this] {
        if (!current_ && widget_)
            widget_->deleteLater();
    });
}

void Toasts::show(ToastContent content)
{
    // Ends any movement of the old toast first, so that it cannot go on to place the new widget.
    motion_.stop();
    delete widget_;
    current_ = content;
    std::function<void()> action;
    std::optional<QString> title;
    if (content.action) {
        title = tr("Show");
        action = [this, section = *content.action] { openSection(section); };
    }
    widget_ = new Toast(theme_, content.symbol, content.text, title, action, host_);
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents, !content.action);
    widget_->setGraphicsEffect(new QGraphicsOpacityEffect(widget_));
    widget_->adjustSize();
    widget_->raise();
    widget_->QWidget::show();
    motion_.setDuration(220);
    motion_.setStartValue(0.0);
    motion_.setEndValue(1.0);
    place(0);
    motion_.start();
    // Dropping the old timer cancels it, so it never clears this toast.
    timer_ = clock_.schedule(content.action ? lifetimeWithAction : lifetimeWithoutAction, this, [this] { dismiss(); });
}

void Toasts::openSection(AppSection section)
{
    openSection_(section);
    dismiss();
}

void Toasts::dismiss()
{
    timer_.reset();
    if (!current_)
        return;
    current_.reset();
    if (!widget_)
        return;
    // A toast on its way out takes no second click on its button.
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Read before the stop below, so an entry cut short at 0.4 leaves from 0.4 instead of jumping
    // to full.
    const qreal from = motion_.state() == QAbstractAnimation::Running ? motion_.currentValue().toReal() : 1.0;
    motion_.stop();
    motion_.setDuration(280);
    motion_.setStartValue(from);
    motion_.setEndValue(0.0);
    motion_.start();
}

void Toasts::place(qreal shown)
{
    if (!widget_)
        return;
    // The capsule sits 22 points above the bottom, its centre 72 right of the middle; it rises from the edge.
    const QMargins shadow = Toast::shadowMargins();
    const QSize size = widget_->sizeHint();
    const int capsuleWidth = size.width() - shadow.left() - shadow.right();
    const int x = (host_->width() - capsuleWidth) / 2 + shiftRight - shadow.left();
    const int restingY = host_->height() - gapBelow - (size.height() - shadow.bottom());
    // At 0 the widget's top lies below the host's bottom edge by the shadow's bottom margin, out
    // of sight; at 1 the offset is zero.
    const int y = restingY + int((1.0 - shown) * (gapBelow + size.height()));
    widget_->setGeometry(x, y, size.width(), size.height());
    static_cast<QGraphicsOpacityEffect*>(widget_->graphicsEffect())->setOpacity(shown);
}

bool Toasts::eventFilter(QObject* watched, QEvent* event)
{
    // A resting toast has no running value to reuse, so it is placed fully shown, or at 0 once
    // dismissed.
    if (watched == host_ && event->type() == QEvent::Resize && widget_)
        place(motion_.state() == QAbstractAnimation::Running ? motion_.currentValue().toReal() : (current_ ? 1 : 0));
    return QObject::eventFilter(watched, event);
}

} // namespace nimbrel
