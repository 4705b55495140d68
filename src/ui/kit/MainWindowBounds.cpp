/*
 * Carries the band widget's height from its resize events through observe() into the shared
 * record, then calls the hook.
 */
#include "ui/kit/MainWindowBounds.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cmath>

namespace nimbrel {

void MainWindowBounds::observe(double height)
{
    // Negated so that NaN is refused too; from 32, a height of 32.5 is ignored and 33 taken.
    if (!(height > 0) || std::abs(height - band_) <= 0.5)
        return;
    band_ = height;
    shared_.height = height;
    if (shared_.minimumSizeHook)
        shared_.minimumSizeHook();
}

namespace {
class BandWatcher : public QObject {
public:
    BandWatcher(QWidget* band, MainWindowBounds& bounds)
        : QObject(band)
        , bounds_(bounds)
    {
        band->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            bounds_.observe(static_cast<QWidget*>(watched)->height());
        return false;
    }

private:
    MainWindowBounds& bounds_;
};
} // namespace

void MainWindowBounds::attach(QWidget* content, QWidget* band)
{
    content->setMinimumSize(minimumWidth, minimumContentHeight);
    // Owned by the band, but holds a reference to these bounds, which must outlive it.
    new BandWatcher(band, *this);
}

} // namespace nimbrel
