#include "ui/kit/ScrollRoom.h"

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
}

} // namespace nimbrel
