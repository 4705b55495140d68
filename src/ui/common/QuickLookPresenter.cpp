#include "ui/common/QuickLookPresenter.h"

#include "ui/common/PreviewWindow.h"
#include "ui/kit/Theme.h"

#include <QWidget>

namespace nimbrel {

QuickLookPresenter::QuickLookPresenter(Theme& theme, ShellRequests& shell, QWidget* host,
                                       Observable<std::optional<QUrl>>& url)
    : QObject(host)
    , theme_(theme)
    , shell_(shell)
    , host_(host)
    , url_(url)
{
    bind(this, [this] {
        const std::optional<QUrl> file = url_.get();
        Untracked untracked;
        if (file)
            show(*file);
    });
}

QuickLookPresenter::~QuickLookPresenter()
{
    if (PreviewWindow* window = PreviewWindow::existing())
        window->forget(this);
}

void QuickLookPresenter::show(const QUrl& file)
{
    // The widget to give focus back to: the one that had it in the host's
    // window when the preview came, kept across swaps.
    QWidget* focused = host_->window()->focusWidget();
    if (focused && !(handBackTo_ && PreviewWindow::existing() && PreviewWindow::existing()->controller() == this))
        handBackTo_ = focused;
    PreviewWindow::shared(theme_.appearance(), shell_).present(this, file, [this] { ended(); });
}

void QuickLookPresenter::ended()
{
    url_.set(std::nullopt);
    QWidget* window = host_->window();
    const QPointer<QWidget> back = std::exchange(handBackTo_, nullptr);
    // Focus moved meanwhile stays where the user put it.
    if (!back || window->focusWidget() != back)
        return;
    window->activateWindow();
    back->setFocus(Qt::OtherFocusReason);
}

} // namespace nimbrel
