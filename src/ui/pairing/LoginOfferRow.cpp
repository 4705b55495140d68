/*
 * Builds the row that offers opening at login and keeps its switch in step with the login item.
 * The switch reads `status`, and both a flip and a reread write the item's answer back to it.
 */
#include "ui/pairing/LoginOfferRow.h"

#include "ui/kit/Layout.h"
#include "ui/pairing/PairingText.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

// The login item and `status` are held by reference and must outlive the row. Nothing is read at
// construction, so the caller fills `status` first, as decideLoginOffer() does.
LoginOfferRow::LoginOfferRow(Theme& theme, LoginItem& loginItem, Observable<LoginItemStatus>& status, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    using namespace layout;
    // A flip stores what setEnabled() returns and not the position asked for, so a request that is
    // not granted shows the switch off again.
    build(theme,
          row({.spacing = 10, .horizontal = 12, .vertical = 9, .align = Qt::AlignVCenter},
              column({.spacing = 2},
                     text(tr("Open at login"), {10, QFont::DemiBold}),
                     pairing_text::leadingText(tr("Messages and calls keep arriving after you restart your computer."),
                                               {9, QFont::Normal}, ColourRole::secondary)),
              spacer(),
              layout::toggle(tr("Open at login"), [&status] { return status.get() == LoginItemStatus::enabled; },
                     [&status, &loginItem](bool on) { status.set(loginItem.setEnabled(on)); }, ControlSize::small)
                  .tooltip(tr("Open Nimbrel automatically when you log in to this computer.  You can change this any time in "
                              "Settings › General."))
                  .into(switch_)),
          this);
    const auto reread = [&status, &loginItem] { status.set(loginItem.status()); };
    // With the row as context, both connections end when it is destroyed.
    connect(&loginItem, &LoginItem::changed, this, reread);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [reread](Qt::ApplicationState now) {
        if (now == Qt::ApplicationActive)
            reread();
    });
}

void LoginOfferRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, look().palette.controlWash());
}

} // namespace nimbrel
