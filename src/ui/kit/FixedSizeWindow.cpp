#include "ui/kit/FixedSizeWindow.h"

#include <QWidget>

namespace nimbrel {

void fixWindowSize(QWidget& window, QSize size)
{
    window.setFixedSize(size);
    // A widget without a parent is a plain window until Qt makes it one.
    const Qt::WindowFlags type = window.windowType() == Qt::Widget ? Qt::Window : window.windowType();
    Qt::WindowFlags hints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
    if (type == Qt::Window)
        hints |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(type | hints);
}

} // namespace nimbrel
