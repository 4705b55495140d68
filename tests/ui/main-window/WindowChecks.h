#pragma once

#include "ui/kit/KeyedList.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/TextLabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

// What every picture of the window is checked for.
namespace nimbrel::testing {

// Where `widget` stands in `window`.
inline QRect inWindow(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// No stock control shows: every button, label and list is the kit's own.
inline void expectOnlyKitControls(const QWidget& window)
{
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        const char* kind = widget->metaObject()->className();
        if (qobject_cast<const QAbstractButton*>(widget)) {
            EXPECT_TRUE(QByteArray(kind).startsWith("nimbrel::")) << kind; // a kit button, checkbox or switch
        }
        if (qobject_cast<const QLabel*>(widget)) {
            EXPECT_TRUE(qobject_cast<const TextLabel*>(widget)) << kind;
        }
        if (qobject_cast<const QAbstractScrollArea*>(widget)) {
            // The kit's list, or one of its fields that scrolls (the growing editor).
            EXPECT_TRUE(QByteArray(kind).startsWith("nimbrel::")) << kind;
        }
        if (qobject_cast<const QScrollBar*>(widget)) {
            EXPECT_TRUE(qobject_cast<const KitStyle*>(widget->style())) << "a scroll bar is the kit's";
        }
    }
}

// Text is never cut: a label is as tall as its font and, on one line, as wide
// as its text, unless it is `elided` (a text longer than any window).
inline void expectWholeTexts(const QWidget& area, const char* where, const QString& elided = {})
{
    for (const TextLabel* label : area.findChildren<TextLabel*>()) {
        if (!label->isVisibleTo(&area) || label->text().isEmpty())
            continue;
        if (!elided.isEmpty() && label->text() == elided) {
            EXPECT_LE(label->width(), area.width()) << where << ": elided within the area";
            continue;
        }
        EXPECT_GE(label->height(), label->fontMetrics().height()) << where << ": " << label->text().toStdString();
        if (!label->wordWrap()) {
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << where << ": " << label->text().toStdString();
        }
    }
}

} // namespace nimbrel::testing
