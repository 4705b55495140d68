#include "ui/kit/ScrollRoom.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace nimbrel {

ScrollRoom::ScrollRoom(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void ScrollRoom::hold(QWidget* content)
{
    setWidget(content);
    content->setAutoFillBackground(false); // after: the area fills its widget's background
    content->installEventFilter(this);
}

void ScrollRoom::setSizedByContent(bool sized)
{
    sizedByContent_ = sized;
    updateGeometry();
}

QSize ScrollRoom::sizeHint() const
{
    const QWidget* content = widget();
    if (!sizedByContent_ || content == nullptr)
        return QScrollArea::sizeHint();
    // QScrollArea keeps the first hint it read, and caps it at a few lines.
    const QSize natural = content->sizeHint();
    const int width = viewport()->width() > 0 ? viewport()->width() : natural.width();
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : natural.height();
    return {natural.width(), std::max(height, content->minimumSizeHint().height())};
}

void ScrollRoom::resizeEvent(QResizeEvent* event)
{
    const bool newWidth = event->size().width() != event->oldSize().width();
    QScrollArea::resizeEvent(event);
    // A content that wraps is as tall as its width makes it.
    if (sizedByContent_ && newWidth && widget() != nullptr && widget()->hasHeightForWidth())
        updateGeometry();
}

bool ScrollRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (sizedByContent_ && watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace nimbrel
