#pragma once
// The runs of text a widget draws, from its picture rendered into a device
// that draws nothing and keeps them: what the widget shows, whether a label
// of its own or painted, and the face each is drawn in.
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QWidget>

namespace nimbrel::testing {

struct DrawnRun {
    QString text;
    QFont font;
};

class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QList<DrawnRun>& runs() const { return engine_.runs; }

protected:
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
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine final : QPaintEngine {
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The defaults of the two polygon forms call each other.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            if (!item.text().trimmed().isEmpty())
                runs.append({item.text(), item.font()});
        }
        Type type() const override { return User; }
        QList<DrawnRun> runs;
    };
    QSize size_;
    mutable Engine engine_;
};

inline QList<DrawnRun> runsDrawn(QWidget& widget)
{
    TextRecorder recorder(widget.size());
    widget.render(&recorder);
    return recorder.runs();
}

inline QStringList textsDrawn(QWidget& widget)
{
    QStringList texts;
    for (const DrawnRun& run : runsDrawn(widget))
        texts.append(run.text);
    return texts;
}

} // namespace nimbrel::testing
