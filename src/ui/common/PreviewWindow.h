#pragma once

#include "ui/common/PreviewContent.h"
#include "ui/kit/Theme.h"

#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace nimbrel {

class AppearanceModel;
class PreviewBodies;
class ShellRequests;
class TextLabel;

// The one preview window of the program, not modal: a picture fitted and
// upright, a video or voice note to play, bounded plain text, or any other
// file as its icon, name, size and "Open", which hands it to the desktop
// only when clicked. Esc, Space or closing it ends the preview. Files are
// read and decoded off the main thread; nothing is launched unasked.
//
// One host at a time controls it: a host that shows a file takes over, and
// the host it took over from is told its preview ended.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // The program's window, made on first use.
    static PreviewWindow& shared(AppearanceModel& appearance, ShellRequests& shell);
    // The window when it has been made, for tests.
    static PreviewWindow* existing();

    // Shows `file` for `controller` (a swap when it shows already); `ended`
    // runs once when this controller's preview ends.
    void present(const QObject* controller, const QUrl& file, std::function<void()> ended);
    // The controller is going away: its preview ends without telling it.
    void forget(const QObject* controller);
    // Closes the window, telling its controller.
    void end();

    const QObject* controller() const { return controller_; }
    QUrl shownFile() const { return file_; }
    // True once the file shown has been read and is on screen.
    bool isLoaded() const { return loaded_; }
    PreviewContent::Kind shownKind() const { return kind_; }
    PreviewBodies& bodies() const { return *bodies_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PreviewWindow(AppearanceModel& appearance, ShellRequests& shell);
    void load(bool keepShown = false);
    QSize pictureBox() const;
    void show(const PreviewContent& content);

    Theme theme_;
    ShellRequests& shell_;
    const QObject* controller_ = nullptr;
    std::function<void()> ended_;
    QUrl file_;
    quint64 generation_ = 0;
    bool loaded_ = false;
    QSize decodedBox_;
    bool reloadQueued_ = false;
    PreviewContent::Kind kind_ = PreviewContent::Kind::other;
    TextLabel* title_ = nullptr;
    QWidget* titleBar_ = nullptr; // the title row and the rule under it
    PreviewBodies* bodies_ = nullptr;
    QThreadPool reader_;
};

} // namespace nimbrel
