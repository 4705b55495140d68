#include "ui/common/PreviewWindow.h"

#include "ui/common/PreviewBodies.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/Layout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QThreadPool>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
QPointer<PreviewWindow>& sharedWindow()
{
    static QPointer<PreviewWindow> window;
    return window;
}
} // namespace

PreviewWindow& PreviewWindow::shared(AppearanceModel& appearance, ShellRequests& shell)
{
    QPointer<PreviewWindow>& window = sharedWindow();
    if (window && &window->theme_.appearance() != &appearance)
        delete window.data(); // another program's look, in tests: a window of its own
    if (!window) {
        window = new PreviewWindow(appearance, shell);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
        // It draws with the look, so it goes with it.
        PreviewWindow* made = window.data();
        QObject::connect(&appearance, &QObject::destroyed, made, [made] { delete made; });
    }
    return *window;
}

PreviewWindow* PreviewWindow::existing()
{
    return sharedWindow();
}

PreviewWindow::PreviewWindow(AppearanceModel& appearance, ShellRequests& shell)
    : QWidget(nullptr, Qt::Window)
    , theme_(appearance)
    , shell_(shell)
{
    // One thread reads every preview: the buffers of the last picture are
    // still its own for the next, not faulted in afresh on whichever thread
    // of the shared pool comes.
    reader_.setMaxThreadCount(1);
    reader_.setExpiryTimeout(-1);
    setWindowTitle(tr("Preview"));
    setAccessibleName(tr("Preview"));
    resize(760, 560);
    bind(this, [this] { (void)theme_.isDark(); update(); });

    using namespace layout;
    bodies_ = new PreviewBodies(theme_, [this](const QUrl& file) { shell_.openFile(file); });
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    titleBar_ = buildWidget(theme_, column({},
        row({.spacing = 8, .horizontal = 14, .vertical = 8, .align = Qt::AlignVCenter},
            text(QString(), {11, QFont::Medium}).into(title_).stretch(1),
            iconButton({.symbol = QStringLiteral("xmark"), .points = 11, .role = ColourRole::secondary},
                       tr("Close preview"), [this] { end(); })),
        divider()));
    stack->addWidget(titleBar_);
    stack->addWidget(bodies_, 1);

    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Space)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { end(); });
    }
}

void PreviewWindow::present(const QObject* controller, const QUrl& file, std::function<void()> ended)
{
    if (controller != controller_) {
        // The host it takes over from learns that its preview ended.
        if (auto previous = std::exchange(ended_, nullptr))
            previous();
    }
    controller_ = controller;
    ended_ = std::move(ended);
    file_ = file;
    load();
    if (!isVisible())
        QWidget::show();
    raise();
    activateWindow();
}

void PreviewWindow::forget(const QObject* controller)
{
    if (controller != controller_)
        return;
    ended_ = nullptr;
    end();
}

void PreviewWindow::end()
{
    ++generation_; // a file still being read is not shown
    bodies_->stop();
    hide();
    controller_ = nullptr;
    file_.clear();
    loaded_ = false;
    if (auto ended = std::exchange(ended_, nullptr))
        ended();
}

void PreviewWindow::load(bool keepShown)
{
    const quint64 generation = ++generation_;
    title_->setText(file_.fileName());
    if (!keepShown) {
        loaded_ = false;
        bodies_->showLoading();
    }
    // Decoded at the size it is shown at; a window made larger reads it again.
    const QSize box = pictureBox();
    decodedBox_ = box;
    QPointer<PreviewWindow> self(this);
    reader_.clear(); // a file swapped for another before its turn is not read at all
    reader_.start([self, generation, path = file_.toLocalFile(), box] {
        PreviewContent content = PreviewContent::load(path, box);
        QMetaObject::invokeMethod(qApp, [self, generation, content = std::move(content)] {
            if (self && self->generation_ == generation)
                self->show(content);
        }, Qt::QueuedConnection);
    });
}

void PreviewWindow::show(const PreviewContent& content)
{
    kind_ = content.kind;
    bodies_->show(content, file_);
    loaded_ = true;
}

// The room under the title, as the layout gives it, known before the window
// is shown: a picture decoded to it is painted as it is, never scaled again.
QSize PreviewWindow::pictureBox() const
{
    const QSize room(width(), height() - titleBar_->sizeHint().height());
    return room.expandedTo({1, 1}) * devicePixelRatioF();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (kind_ != PreviewContent::Kind::image || !loaded_ || reloadQueued_)
        return;
    const QSize box = pictureBox();
    if (box.width() <= decodedBox_.width() && box.height() <= decodedBox_.height())
        return;
    reloadQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
        reloadQueued_ = false;
        if (!file_.isEmpty())
            load(true); // the smaller picture stays until the larger one is read
    }, Qt::QueuedConnection);
}

void PreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme_.palette().panelSurface());
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    end();
}

} // namespace nimbrel
