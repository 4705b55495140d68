/*
 * Shows a dot, a state word and an age, kept current from two sides. A binding made in the
 * constructor reads the source and the theme, stores the time to show in heardAt_ and calls
 * follow(), which drops the timer or goes on to showAge(). showAge() schedules itself again while
 * the badge is visible, and the show and hide events restart and stop that chain.
 */
#include "ui/common/LinkStatusBadge.h"

#include "model/RelativeAgeText.h"
#include "ui/kit/Layout.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>

namespace nimbrel {

LinkStatusBadge::LinkStatusBadge(Theme& theme, Clock& clock, Source source, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , source_(std::move(source))
{
    using namespace layout;
    build(theme,
          row({.spacing = 6},
              symbol(QStringLiteral("circle.fill"), 8, ColourRole::secondary)
                  .modify([](SymbolView* dot) { dot->setBox({8, 8}); })
                  .align(Qt::AlignVCenter)
                  .into(dot_),
              text(QString(), style::caption, ColourRole::secondary).align(Qt::AlignVCenter).into(label_),
              text(QString(), style::caption, ColourRole::secondary).align(Qt::AlignVCenter).into(suffix_)),
          this);
    bind(this, [this, &theme] {
        const LinkState state = source_.state();
        const std::optional<QDateTime> heard = source_.lastHeardAt();
        const bool dark = theme.isDark();
        // The values read above are what this binding follows; from here on nothing read, the
        // clock included, adds a dependency.
        Untracked untracked;
        dot_->setColour(status_colors::linkDot(state, dark));
        label_->setText(stateLabel(state));
        // Connected clears the time even when the source has one, so heardAt_ also serves as the
        // flag that a suffix is due.
        heardAt_ = state == LinkState::connected ? std::nullopt : heard;
        follow();
    });
}

LinkStatusBadge::~LinkStatusBadge() = default;

QString LinkStatusBadge::stateLabel(LinkState state)
{
    switch (state) {
    case LinkState::connected: return QStringLiteral("Connected");
    case LinkState::reconnecting: return QStringLiteral("Reconnecting\u2026");
    case LinkState::offline: break;
    }
    return QStringLiteral("Offline");
}

QString LinkStatusBadge::suffixText(const QDateTime& lastHeardAt, const QDateTime& now)
{
    const qint64 minutes = lastHeardAt.secsTo(now) / 60; // toward zero, so the future reads "now"
    return QCoreApplication::translate("LinkStatusBadge", "\u00b7 last heard %1").arg(relativeAgeText(minutes));
}

QString LinkStatusBadge::label() const
{
    return label_->text();
}

QString LinkStatusBadge::suffix() const
{
    // Asks whether the suffix would show if the badge did, so the answer holds while the window
    // itself is hidden.
    return suffix_->isVisibleTo(this) ? suffix_->text() : QString();
}

// Drawn afresh on every change of its values and whenever it shows again,
// with a timeline that starts then; none lives while no suffix shows.
void LinkStatusBadge::follow()
{
    layout::setShown(suffix_, heardAt_.has_value());
    if (!heardAt_) {
        tick_.reset();
        setAccessibleName(label_->text());
        return;
    }
    showAge();
}

// Needs a value in heardAt_: follow() tests it first and drops the timer when it is empty, so no
// tick arrives without one.
void LinkStatusBadge::showAge()
{
    suffix_->setText(suffixText(*heardAt_, clock_.now()));
    setAccessibleName(label_->text() + u' ' + suffix_->text());
    // Hidden (the window closed, another section shown), nothing wakes for it.
    if (isVisible())
        tick_ = clock_.schedule(refresh, this, [this] { showAge(); });
    else
        tick_.reset();
}

void LinkStatusBadge::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    follow();
}

void LinkStatusBadge::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    tick_.reset();
}

} // namespace nimbrel
