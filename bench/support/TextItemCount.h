/*
 * textItemsDrawn() renders the widget once into a device of the same size, whose engine discards
 * shapes and pixmaps and adds up the text runs handed to it. The counter is made afresh for each
 * call, so counts do not add up between widgets.
 */
#pragma once
// How many runs of text a widget draws, from its picture rendered into a
// device that draws nothing and counts them.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace nimbrel::bench {

class TextItemCounter final : public QPaintDevice {
public:
    explicit TextItemCounter(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    int count() const { return engine_.texts; }

protected:
    // The painter lays out by these answers: the widget's size at a fixed 96 dpi and a pixel ratio
    // of 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        // Qt expects the ratio multiplied by its fixed scale, so a ratio of 1 is the scale itself.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine final : QPaintEngine {
        // QPainter does not start on an engine that answers false here.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The defaults of the two polygon forms call each other.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            // The comparison adds 0 or 1: "Hi " counts, a run of spaces does not.
            texts += !item.text().trimmed().isEmpty();
        }
        Type type() const override { return User; }
        int texts = 0;
    };
    QSize size_;
    // Mutable because paintEngine() is const but must hand out a pointer the painter can write
    // through.
    mutable Engine engine_;
};

inline int textItemsDrawn(QWidget& widget)
{
    TextItemCounter counter(widget.size());
    widget.render(&counter);
    return counter.count();
}

} // namespace nimbrel::bench
