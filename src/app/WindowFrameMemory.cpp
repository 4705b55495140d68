#include "app/WindowFrameMemory.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>
#include <utility>

namespace nimbrel {

namespace {

const QString resetKey = QStringLiteral("consoleWindowFrameReset_v5");

std::optional<QRect> readFrame(const QString& text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect frame(values[0], values[1], values[2], values[3]);
    if (frame.width() <= 0 || frame.height() <= 0)
        return std::nullopt;
    return frame;
}

QString writeFrame(const QRect& frame, const QRect& screen)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(screen.x())
        .arg(screen.y())
        .arg(screen.width())
        .arg(screen.height());
}

} // namespace

void resetSavedWindowFramesOnce(Settings& settings)
{
    if (settings.flag(resetKey).value_or(false))
        return;
    for (const QString& key : settings.keys()) {
        if (key.startsWith(u"NSWindow Frame ") || key.startsWith(u"NSSplitView Subview Frames "))
            settings.remove(key);
    }
    settings.setFlag(resetKey, true);
}

WindowFrameMemory::WindowFrameMemory(Settings& settings, QWidget& window, const QString& name)
    : QObject(&window)
    , settings_(settings)
    , window_(window)
    , key_(key(name))
    , maximisedKey_(maximisedKey(name))
{
    restore();
    window.installEventFilter(this);
    // A window still open when the program ends is never hidden first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        if (window_.isVisible())
            save();
    });
}

QRect WindowFrameMemory::placed(const QRect& saved, const QList<QRect>& screens, const QRect& current)
{
    for (const QRect& screen : screens) {
        if (!screen.contains(saved.center()))
            continue;
        // Kept whole on that screen.
        QRect frame(saved.topLeft(), saved.size().boundedTo(screen.size()));
        if (frame.right() > screen.right())
            frame.moveRight(screen.right());
        if (frame.bottom() > screen.bottom())
            frame.moveBottom(screen.bottom());
        if (frame.left() < screen.left())
            frame.moveLeft(screen.left());
        if (frame.top() < screen.top())
            frame.moveTop(screen.top());
        return frame;
    }
    QRect centred(QPoint(), saved.size().boundedTo(current.size()));
    centred.moveCenter(current.center());
    return centred;
}

void WindowFrameMemory::restore()
{
    const std::optional<QString> text = settings_.text(key_);
    const std::optional<QRect> saved = text ? readFrame(*text) : std::nullopt;
    if (!saved)
        return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen* underPointer = QGuiApplication::screenAt(QCursor::pos());
    const QRect current = (underPointer ? underPointer : QGuiApplication::primaryScreen())->availableGeometry();
    const QRect frame = placed(*saved, screens, current);
    window_.resize(frame.size().expandedTo(window_.minimumSize()));
    window_.move(frame.topLeft());
    // Asked before the window is first shown, so that the window manager
    // finds it when it takes the window on and keeps this frame for when it
    // is restored; a request just after the first show may reach it before it
    // manages the window, and be lost.
    if (settings_.flag(maximisedKey_).value_or(false))
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
}

void WindowFrameMemory::save()
{
    // Its place as moved (with the decorations), its size inside them.
    QRect frame(window_.pos(), window_.size());
    if (window_.isMaximized() || window_.isFullScreen()) {
        // Its normal place is given inside the decorations; ours is of the decorations.
        const QPoint decorations = window_.geometry().topLeft() - window_.frameGeometry().topLeft();
        frame = window_.normalGeometry().translated(-decorations);
    }
    const QScreen* screen = window_.screen();
    settings_.setText(key_, writeFrame(frame, screen ? screen->geometry() : QRect()));
    settings_.setFlag(maximisedKey_, window_.isMaximized());
}

bool WindowFrameMemory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        if (event->type() == QEvent::Hide)
            save();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nimbrel
