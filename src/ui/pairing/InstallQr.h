#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace nimbrel {

// A scannable code of a text (the store listing) on a white rounded tile
// `side` points square with a faint border. The code holds exactly the
// text's UTF-8 bytes at error correction M; it is made once, one pixel a
// module inside a quiet zone, and scaled to the tile without smoothing.
// Where no code can be made, a plain code symbol stands in its place.
class InstallQr : public QWidget {
    Q_OBJECT
public:
    static constexpr int quietModules = 2;

    InstallQr(const QString& text, int side, QWidget* parent = nullptr);

    // The code at one pixel a module, black on white, quiet zone included; null on failure.
    static QImage codeImage(const QString& text);
    bool hasCode() const { return !code_.isNull(); }
    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage code_;
    int side_;
    QPixmap scaled_; // the code at the last device size drawn
};

} // namespace nimbrel
