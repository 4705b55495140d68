#include "ui/kit/Symbols.h"
#include "ui/kit/SymbolGrid.h"

#include <QCache>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QResource>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Outside any namespace, as the resource compiler names it.
static int registerSymbolResources()
{
    Q_INIT_RESOURCE(symbols);
    return 0;
}

static void initialiseSymbolResources()
{
    [[maybe_unused]] static const int once = registerSymbolResources();
}

namespace nimbrel::symbols {

namespace {
QString resourceOf(const QString& name)
{
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".pic");
}

// The battery levels the icon set lacks: a body, a nub and a fill of the level.
std::optional<double> batteryLevel(const QString& name)
{
    static const QHash<QString, double> levels {
        {QStringLiteral("battery.0"), 0},     {QStringLiteral("battery.25"), 0.25},
        {QStringLiteral("battery.50"), 0.5},  {QStringLiteral("battery.75"), 0.75},
        {QStringLiteral("battery.75percent"), 0.75}, {QStringLiteral("battery.100"), 1},
    };
    const auto found = levels.find(name);
    if (found == levels.end())
        return std::nullopt;
    return *found;
}

void drawBattery(QPainter& painter, double level)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(0.5, 4.5, 13, 7), 1.5, 1.5);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.25, 6.5, 1.5, 3), 0.6, 0.6);
    if (level > 0)
        painter.drawRoundedRect(QRectF(2, 6, 10 * level, 4), 0.6, 0.6);
}

QImage render(const QString& name, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(qreal(pixels) / gridUnits, qreal(pixels) / gridUnits);
    if (const auto level = batteryLevel(name)) {
        drawBattery(painter, *level);
        return image;
    }
    // Recorded from the icon set's SVG when the program was built.
    QPicture picture;
    const QResource recorded(resourceOf(name));
    if (!recorded.isValid())
        return {};
    const QByteArray data = recorded.uncompressedData();
    picture.setData(data.constData(), uint(data.size()));
    if (!picture.play(&painter))
        return {};
    return image;
}

// Symbols drawn in black at a pixel size, by name and size; each is drawn
// once, by whoever asks first.
class Coverage {
public:
    static Coverage& shared()
    {
        static Coverage coverage;
        return coverage;
    }

    void prepare(const QString& name, int pixels)
    {
        std::lock_guard lock(mutex_);
        const QString key = keyOf(name, pixels);
        if (ended_ || drawn_.contains(key) || pending_.contains(key))
            return;
        pending_.insert(key);
        queue_.push_back({name, pixels});
        if (!working_) {
            working_ = true;
            worker_ = std::jthread([this] { work(); }); // the last one has ended: it joins at once
        }
    }

    QImage of(const QString& name, int pixels)
    {
        const QString key = keyOf(name, pixels);
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return !pending_.contains(key); });
            if (const auto found = drawn_.constFind(key); found != drawn_.cend())
                return *found;
        }
        QImage image = render(name, pixels);
        std::lock_guard lock(mutex_);
        drawn_.insert(key, image);
        return image;
    }

    // What is queued is dropped, and what is being drawn is waited for.
    void end()
    {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
            for (const auto& [name, pixels] : queue_)
                pending_.remove(keyOf(name, pixels));
            queue_.clear();
            ready_.notify_all();
        }
        if (worker_.joinable())
            worker_.join();
    }

private:
    // A worker still drawing once the application has gone would paint
    // without its fonts and palette.
    Coverage() { qAddPostRoutine([] { shared().end(); }); }

    static QString keyOf(const QString& name, int pixels) { return name + u'|' + QString::number(pixels); }

    void work()
    {
        std::unique_lock lock(mutex_);
        while (!queue_.empty()) {
            const auto [name, pixels] = queue_.front();
            queue_.pop_front();
            lock.unlock();
            QImage image = render(name, pixels);
            lock.lock();
            const QString key = keyOf(name, pixels);
            drawn_.insert(key, std::move(image));
            pending_.remove(key);
            ready_.notify_all();
        }
        working_ = false;
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    QHash<QString, QImage> drawn_; // a few KB each, and only the sizes in use
    QSet<QString> pending_;
    std::deque<std::pair<QString, int>> queue_;
    bool working_ = false;
    bool ended_ = false;
    std::jthread worker_; // last, so that it is joined before the rest goes
};

int pixelsOf(int points, qreal devicePixelRatio)
{
    return qMax(1, qRound(points * devicePixelRatio));
}
} // namespace

bool exists(const QString& name)
{
    initialiseSymbolResources();
    return batteryLevel(name).has_value() || QResource(resourceOf(name)).isValid();
}

void prepare(const QString& name, int points, qreal devicePixelRatio)
{
    initialiseSymbolResources();
    Coverage::shared().prepare(name, pixelsOf(points, devicePixelRatio));
}

void endDrawingAhead()
{
    Coverage::shared().end();
}

QPixmap pixmap(const QString& name, const QColor& colour, int points, qreal devicePixelRatio)
{
    initialiseSymbolResources();
    static QCache<QString, QPixmap> cache(400);
    const int pixels = pixelsOf(points, devicePixelRatio);
    const QString key = name + u'|' + QString::number(colour.rgba(), 16) + u'|' + QString::number(pixels);
    if (const QPixmap* cached = cache.object(key))
        return *cached;
    QImage image = Coverage::shared().of(name, pixels);
    if (image.isNull())
        return {};
    // The pictures paint black (currentColor); keep their coverage, take our colour.
    QPainter tint(&image);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), colour);
    tint.end();
    auto* result = new QPixmap(QPixmap::fromImage(std::move(image)));
    result->setDevicePixelRatio(devicePixelRatio);
    const QPixmap copy = *result;
    cache.insert(key, result);
    return copy;
}

} // namespace nimbrel::symbols
