#include "quaylet/ShareViewController.h"

#include "base/Text.h"
#include "quaylet/BoundedInput.h"
#include "ui/kit/FixedSizeWindow.h"
#include "ui/kit/Layout.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QThreadPool>

namespace nimbrel {

namespace {
constexpr QSize sheetSize {380, 168};
constexpr int sheetMargin = 20;
constexpr int sheetSpacing = 12;
constexpr TextStyle titleStyle {15, QFont::Bold};
// The buttons' faces stand 12 apart; each button keeps room for its shadow beside its face.
const int buttonGap = sheetSpacing - ActionButton::shadowMargins().left() - ActionButton::shadowMargins().right();
// Three lines of the sheet hold far fewer; the rest is never laid out.
constexpr qsizetype shownCharacters = 600;
} // namespace

QString ShareViewController::shownText(const QString& payload)
{
    const QString shown = text::leftGraphemes(payload, shownCharacters);
    return shown.size() == payload.size() ? shown : shown + u'…';
}

ShareViewController::ShareViewController(Setup setup, QWidget* parent)
    : ThemedWidget(setup.theme, parent)
    , input_(setup.inputDescriptor >= 0 ? std::make_shared<BoundedInput>(setup.inputDescriptor) : nullptr)
    , handOver_(setup.bus, setup.clock, this)
{
    using namespace layout;
    Theme& theme = setup.theme;
    setWindowFlag(Qt::Dialog);
    setWindowTitle(tr("Send to Phone"));
    fixWindowSize(*this, sheetSize);

    const auto labelText = [this] {
        if (const std::optional<QString>& payload = resolvedPayload_.get())
            return shownText(*payload);
        if (!resolved_.get())
            return QStringLiteral("…");
        return tooLong_.get() ? tr("This text is too long to send.") : tr("There's nothing here to send.");
    };
    build(theme,
          column({.spacing = sheetSpacing, .padding = sheetMargin},
                 layout::text(tr("Send to Phone"), titleStyle),
                 layout::text(QString(), {12, QFont::Normal}, ColourRole::secondary)
                     .lines(3)
                     .text(labelText)
                     .modify([](TextLabel* label) {
                         // The sheet keeps room for all three lines, whatever the text.
                         label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                         label->setFixedHeight(label->fontMetrics().lineSpacing() * 3);
                     })
                     .into(payloadLabel_),
                 spacer(),
                 row({.spacing = buttonGap},
                     layout::text(QString(), style::caption)
                         .lines(2)
                         .text([this] { return failure_.get().value_or(QString()); })
                         .colour([&theme] { return status_colors::red(theme.isDark()); })
                         .follow([this](TextLabel* label) {
                             label->setToolTip(plainToolTip(failure_.get().value_or(QString())));
                         })
                         .sizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred)
                         .stretch(1)
                         .into(failureLabel_),
                     actionButton(tr("Cancel"), false, [this] { cancel(); }).into(cancelButton_),
                     actionButton(tr("Send"), true, [this] { send(); })
                         .tooltip(tr("Send this link or text to your paired phone"))
                         .enabled([this] { return resolvedPayload_.get().has_value() && !sending_.get(); })
                         .into(sendButton_))),
          this);

    // Until there is something to send the sheet itself holds the keyboard:
    // a Return then presses no button.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { cancel(); });

    resolvePayload(std::move(setup.request), std::move(setup.folder));
}

ShareViewController::~ShareViewController()
{
    // A writer that never finishes must not hold the worker up.
    if (input_)
        input_->cancel();
}

void ShareViewController::resolvePayload(ShareRequest request, QString folder)
{
    // The result comes back through the application, which outlives the
    // sheet: a sheet gone by then takes nothing, and nothing waits for it.
    QPointer<ShareViewController> sheet(this);
    QThreadPool::globalInstance()->start([request = std::move(request), folder = std::move(folder), input = input_, sheet] {
        ShareResolution resolution = resolveShare(request, folder, input.get());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [sheet, resolution = std::move(resolution)] {
                if (sheet)
                    sheet->apply(resolution);
            },
            Qt::QueuedConnection);
    });
}

void ShareViewController::apply(const ShareResolution& resolution)
{
    resolvedIsURL_ = resolution.isURL;
    resolvedPayload_.set(resolution.payload);
    tooLong_.set(resolution.tooLong);
    resolved_.set(true);
    if (resolution.payload)
        focusSend();
}

void ShareViewController::send()
{
    const std::optional<QString>& payload = resolvedPayload_.peek();
    if (!payload || sending_.peek() || finished_)
        return;
    sending_.set(true);
    failure_.set(std::nullopt);
    handOver_.send(*payload, [this](std::optional<QString> failure) {
        sending_.set(false);
        if (!failure || abandoned_) {
            finish(failure ? exitCancelled : exitSent);
            return;
        }
        failure_.set(std::move(failure));
        focusSend();
    });
}

void ShareViewController::cancel()
{
    // A send under way cannot be taken back: the sheet goes, and the end
    // waits for Nimbrel's answer, so the status says whether it took the text.
    if (sending_.peek()) {
        abandoned_ = true;
        hide();
        return;
    }
    finish(exitCancelled);
}

void ShareViewController::finish(int exitStatus)
{
    if (finished_)
        return;
    finished_ = true;
    if (input_)
        input_->cancel();
    hide();
    Q_EMIT finished(exitStatus);
}

void ShareViewController::focusSend()
{
    // Its enabling follows on the next turn, and a disabled button takes no focus.
    for (Binding* binding : sendButton_->findChildren<Binding*>(Qt::FindDirectChildrenOnly))
        binding->flush();
    sendButton_->setFocus(Qt::OtherFocusReason);
}

void ShareViewController::keyPressEvent(QKeyEvent* event)
{
    // A focused button takes Return itself; what reaches the sheet is Send's.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        if (sendButton_->isEnabled())
            send();
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

void ShareViewController::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), look().palette.panelSurface());
}

void ShareViewController::closeEvent(QCloseEvent* event)
{
    cancel();
    event->accept();
}

} // namespace nimbrel
