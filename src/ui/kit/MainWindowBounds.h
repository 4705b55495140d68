#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace nimbrel {

// The main window's band above its content (the strip with the menu button)
// and the window's minimum content size, 658 wide by the band plus 390. The
// program keeps one; each main window's bounds start from its last height.
struct MainWindowBand {
    double height = 32.0;
    // Re-applies the window's minimum content size; installed by the program.
    std::function<void()> minimumSizeHook;

    QSize minimumContentSize() const { return {658, int(height + 390 + 0.5)}; }
};

class MainWindowBounds {
public:
    static constexpr int minimumWidth = 658;
    static constexpr int minimumContentHeight = 390;

    explicit MainWindowBounds(MainWindowBand& band)
        : shared_(band)
        , band_(band.height) {}

    double band() const { return band_; }
    // A new measurement of the band's height: ignored unless positive and
    // more than half a point from the last one accepted.
    void observe(double height);

    // Keeps `content` at least 658 x 390 and follows `band`'s height.
    void attach(QWidget* content, QWidget* band);

private:
    MainWindowBand& shared_;
    double band_;
};

} // namespace nimbrel
