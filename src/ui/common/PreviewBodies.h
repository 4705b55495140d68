#pragma once

#include "ui/common/PreviewContent.h"

#include <QImage>
#include <QStackedWidget>
#include <QStringList>
#include <QUrl>

#include <functional>


namespace nimbrel {

class ActionButton;
class KeyedList;
class PreviewMedia;
class SymbolView;
class TextLabel;
class Theme;

// A picture fitted into the room it has, centred, never enlarged.
class FittedPicture : public QWidget {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget* parent = nullptr);
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The preview window's pages, one per kind of file.
class PreviewBodies : public QStackedWidget {
    Q_OBJECT
public:
    PreviewBodies(Theme& theme, std::function<void(const QUrl&)> open, QWidget* parent = nullptr);

    void show(const PreviewContent& content, const QUrl& file);
    // A file being read: nothing of the one before stays on screen.
    void showLoading();
    // Stops what plays.
    void stop();

    FittedPicture* picture() const { return picture_; }
    KeyedList* textView() const { return text_; }
    const QStringList& textLines() const { return lines_; }
    PreviewMedia* media() const { return media_; }
    ActionButton* openButton() const { return open_; }
    TextLabel* otherName() const { return otherName_; }

private:
    QWidget* makeOther(Theme& theme);

    std::function<void(const QUrl&)> openFile_;
    QUrl file_;
    QWidget* loading_;
    FittedPicture* picture_;
    KeyedList* text_;
    QStringList lines_;
    PreviewMedia* media_;
    QWidget* other_ = nullptr;
    SymbolView* otherSymbol_ = nullptr;
    TextLabel* otherName_ = nullptr;
    TextLabel* otherSize_ = nullptr;
    ActionButton* open_ = nullptr;
};

} // namespace nimbrel
