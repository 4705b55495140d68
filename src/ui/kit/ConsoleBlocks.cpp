/*
 * Builds the blocks that console panes are put together from: the empty state, chips, row
 * dividers, toasts and the incoming-call strip. Toast and CallCue have the layout helpers create
 * their children and paint only the ground behind them, while the simpler widgets draw themselves
 * whole. Chips go through paintChip() and its kept drawing, whether they are widgets or part of
 * another view. Theme colours are read from look() at paint time.
 */
#include "ui/kit/ConsoleBlocks.h"

#include "model/CallEvent.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Shadow.h"
#include "ui/kit/Symbols.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

using namespace layout;

QWidget* makeEmptyState(Theme& theme, const EmptyStateContent& content)
{
    // 8 points apart, 10 above the buttons; a button's shadow room counts toward its gaps.
    const QMargins shadow = ActionButton::shadowMargins();
    // Each optional part brings the gap above it, so leaving one out leaves no double space.
    std::vector<Item> items;
    items.push_back(symbol(content.symbol, 26, ColourRole::muted).align(Qt::AlignHCenter));
    items.push_back(gap(8));
    items.push_back(text(content.title, style::paneTitle).align(Qt::AlignHCenter));
    if (content.message) {
        items.push_back(gap(8));
        items.push_back(text(*content.message, style::caption, ColourRole::secondary).lines(3).centred());
    }
    if (content.actionTitle) {
        items.push_back(gap(8 + 2 - shadow.top()));
        items.push_back(actionButton(*content.actionTitle, true, content.action).align(Qt::AlignHCenter));
    }
    if (content.secondaryActionTitle) {
        // Only a prominent button above has shadow room at its foot to take off; without one the
        // full 10 points stand.
        items.push_back(gap(8 + 2 - (content.actionTitle ? shadow.bottom() : 0)));
        items.push_back(iconButton({.symbol = QStringLiteral("iphone"), .points = 22, .role = ColourRole::accent,
                                    .box = {22, 22}},
                                   *content.secondaryActionTitle, content.secondaryAction)
                            .align(Qt::AlignHCenter));
    }
    return build(theme, column({.horizontal = 20, .vertical = 40},
                               spacer(),
                               stack(Qt::Vertical, {}, std::move(items)),
                               spacer()));
}

Chip::Chip(Theme& theme, QString symbol, int size, std::optional<QColor> tint, QWidget* parent)
    : ThemedWidget(theme, parent)
    , symbol_(std::move(symbol))
    , size_(size)
    , tint_(tint)
{
    setFixedSize(size_, size_);
    symbols::prepare(symbol_, symbolPoints(), devicePixelRatioF());
}

// Passing no tint returns the chip to the accent. An unchanged tint leaves before update(), so
// setting it again costs no repaint.
void Chip::setTint(std::optional<QColor> tint)
{
    if (tint == tint_)
        return;
    tint_ = tint;
    update();
}

void Chip::setSymbol(const QString& symbol)
{
    if (symbol == symbol_)
        return;
    // A repaint is enough here, since the chip's size is fixed whatever the symbol.
    symbol_ = symbol;
    symbols::prepare(symbol_, symbolPoints(), devicePixelRatioF());
    update();
}

namespace {
// Shared by the widget and paintChip(), so the size prepared ahead is the size drawn: a 30-point
// chip gives 0.44 * 30 = 13.2, so 13 points.
int chipSymbolPoints(int size)
{
    return qRound(0.44 * size);
}
} // namespace

int Chip::symbolPoints() const
{
    return chipSymbolPoints(size_);
}

void paintChip(QPainter& painter, QPointF at, const QString& symbol, int size, const QColor& tint, bool dark,
               qreal ratio)
{
    // Size and ratio reach keptDrawing() as arguments, so the key needs only symbol, tint and
    // scheme. The scheme belongs in it because it sets the strength of the fill. Anything new that
    // the drawing reads must join the key.
    const QString look = QStringLiteral("chip ") + symbol + u' ' + colourKey(tint) + u' ' + QString::number(int(dark));
    painter.drawPixmap(at, keptDrawing(look, QSize(size, size), ratio, [&](QPainter& into) {
        QColor fill = tint;
        // Scaling the alpha instead of replacing it respects a tint that is already translucent:
        // 0.5 becomes 0.11 on dark.
        fill.setAlphaF(fill.alphaF() * (dark ? 0.22f : 0.13f));
        const qreal radius = 0.32 * size;
        into.setPen(Qt::NoPen);
        into.setBrush(fill);
        into.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
        const int points = chipSymbolPoints(size);
        into.drawPixmap(QPointF((size - points) / 2.0, (size - points) / 2.0),
                        symbols::pixmap(symbol, tint, points, ratio));
    }));
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The accent is looked up at each paint and not stored in tint_, so a chip without a tint
    // picks up a new accent when it repaints.
    paintChip(painter, QPointF(0, 0), symbol_, size_, tint_.value_or(look().accent), look().palette.dark,
              devicePixelRatioF());
}

RowDivider::RowDivider(Theme& theme, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RowDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A row narrower than the indent gets a width of 0, and no line is drawn.
    painter.fillRect(QRect(indent, 0, std::max(0, width() - indent), 1), look().palette.hairline());
}

Toast::Toast(Theme& theme, const QString& symbolName, const QString& message, std::optional<QString> actionTitle,
             std::function<void()> action, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    const QMargins shadow = shadowMargins();
    std::vector<Item> items;
    items.push_back(symbol(symbolName, 10, ColourRole::accent));
    items.push_back(text(message, style::toast));
    // Calling an empty std::function throws, so a title without an action makes no button.
    if (actionTitle && action) {
        items.push_back(gap(3));
        items.push_back(textButton(*actionTitle, ColourRole::accent, action));
    }
    build(theme, row({.horizontal = 0, .vertical = 0}, stack(Qt::Horizontal, {.spacing = 7, .horizontal = 14,
                                                                            .vertical = 9, .align = Qt::AlignVCenter},
                                                             std::move(items))),
          this);
    // The layout comes from build(), so this has to follow it. The same margins shape
    // capsuleRect(), which keeps the content inside the painted capsule.
    layout()->setContentsMargins(shadow);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(message);
}

QRectF Toast::capsuleRect() const
{
    return QRectF(rect().marginsRemoved(shadowMargins()));
}

void Toast::paintEvent(QPaintEvent*)
{
    const bool dark = look().palette.dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    // Half the height as radius makes both ends half circles, however tall the text makes the
    // toast.
    const qreal radius = capsule.height() / 2;
    // shadowMargins() matches these numbers: a shadow of 8 moved down by 3 takes 8 at the sides, 8
    // - 3 = 5 above and 8 + 3 = 11 below. Change them together.
    paintShadow(painter, capsule, radius, 8, QPointF(0, 3), blackAt(dark ? 0.45 : 0.16));
    painter.setPen(QPen(look().palette.controlEdge(), 1));
    painter.setBrush(dark ? greyOf(0.115) : QColor(Qt::white));
    painter.drawRoundedRect(capsule, radius, radius);
}

// A caller "Mum" with number 555 gives "Mum · 555". With no name the number takes its place and is
// not repeated; with neither, the line is the translated "Unknown caller".
QString CallCue::callerLine(const CallEvent& call, const std::optional<QString>& callerName)
{
    QString name;
    // callerName comes before the call's own contact name, and the number is the last resort
    // before the fixed text.
    if (callerName)
        name = *callerName;
    else if (call.contactName && !call.contactName->isEmpty())
        name = *call.contactName;
    else if (call.phoneNumber && !call.phoneNumber->isEmpty())
        name = *call.phoneNumber;
    else
        name = QCoreApplication::translate("ConsoleCallCue", "Unknown caller");
    // An empty number adds nothing: no dangling separator.
    if (call.phoneNumber && !call.phoneNumber->isEmpty() && *call.phoneNumber != name)
        return name + QStringLiteral(" \u00B7 ") + *call.phoneNumber;
    return name;
}

namespace {
// The caller's photo filling a circle.
class CallerPhoto : public QWidget {
public:
    explicit CallerPhoto(QImage photo)
        : photo_(std::move(photo))
    {
        setFixedSize(30, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, 30, 30));
        painter.setClipPath(circle);
        // Expanding fits the shorter side to 30 and lets the longer one run over: a 400 x 200
        // photo becomes 60 x 30, drawn from x = -15, and the clip cuts off both ends.
        const QSizeF filled = QSizeF(photo_.size()).scaled(QSizeF(30, 30), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(QPointF((30 - filled.width()) / 2, (30 - filled.height()) / 2), filled), photo_);
    }

private:
    QImage photo_;
};

// The 3 x 27 accent capsule at the cue's leading edge.
class AccentBar : public ThemedWidget {
public:
    explicit AccentBar(Theme& theme)
        : ThemedWidget(theme)
    {
        setFixedSize(3, 27);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look().accent);
        // The radius is half the bar's width, which rounds each end into a half circle.
        painter.drawRoundedRect(QRectF(0, 0, 3, 27), 1.5, 1.5);
    }
};
} // namespace

CallCue::CallCue(Theme& theme, const CallEvent& call, CallCueContent content, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    // For a preview or an unreachable phone the mute button keeps its place but is disabled and
    // faded; dismiss is left enabled.
    const bool canMute = content.isReachable && !content.isPreview;
    // Just one of the two widgets is created. The cast is needed because Chip and CallerPhoto
    // pointers have no common type for the conditional to settle on.
    QWidget* picture = content.photo.isNull() ? static_cast<QWidget*>(new Chip(theme, QStringLiteral("phone.fill"), 30))
                                              : new CallerPhoto(content.photo);
    // This hides QObject::tr, which would look the strings up under the class's own name.
    // callerLine() uses the same "ConsoleCallCue" context, so a change of context must cover both.
    const auto tr = [](const char* text) { return QCoreApplication::translate("ConsoleCallCue", text); };
    build(theme,
          row({.spacing = 10, .horizontal = 8, .vertical = 6, .align = Qt::AlignVCenter},
              Item(new AccentBar(theme)),
              Item(picture),
              column({.spacing = 2},
                     text(tr("Incoming call"), style::cueTitle),
                     text(callerLine(call, content.callerName), style::caption, ColourRole::secondary)),
              spacer(4),
              iconButton({.symbol = QStringLiteral("bell.slash.fill"), .role = ColourRole::secondary,
                          .washedCircle = true},
                         tr("Mute ringer"), content.onMute)
                  .tooltip(tr("Silence the ringer on your phone"))
                  .modify([canMute](IconButton* button) {
                      button->setEnabled(canMute);
                      button->setDrawnOpacity(canMute ? 1.0 : 0.45);
                  })
                  .into(mute_),
              iconButton({.symbol = QStringLiteral("xmark"), .colour = QColor::fromRgbF(0.9f, 0.32f, 0.32f),
                          .washedCircle = true},
                         tr("Dismiss call"), content.onDismiss)
                  .tooltip(tr("Clear this call alert on your computer"))
                  .into(dismiss_)),
          this);
    setAccessibleName(tr("Incoming call"));
}

void CallCue::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = look().accent;
    // The accent's own alpha is scaled, so a full-strength accent leaves a wash of 0.12 on dark
    // and 0.07 on light.
    wash.setAlphaF(wash.alphaF() * (look().palette.dark ? 0.12f : 0.07f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    // A parent paints before its children, so the wash lies under the bar, picture, text and
    // buttons.
    painter.drawRoundedRect(QRectF(rect()), 7, 7);
}

} // namespace nimbrel
