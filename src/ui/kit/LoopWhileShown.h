#pragma once

#include <QObject>
#include <QVariantAnimation>

class QWidget;

namespace nimbrel {

// A looping phase from 0 to 1 over `period` that runs only while `widget` is
// shown and the loop is wanted: hidden, minimised away or stopped, nothing
// ticks, so an idle program never wakes for it. Repaints the widget as it runs.
class LoopWhileShown : public QObject {
    Q_OBJECT
public:
    LoopWhileShown(QWidget* widget, int periodMs);

    void setWanted(bool wanted);
    bool isRunning() const { return phase_.state() == QAbstractAnimation::Running; }
    qreal phase() const { return phase_.currentValue().toReal(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* widget_;
    QVariantAnimation phase_;
    bool wanted_ = true;
};

} // namespace nimbrel
