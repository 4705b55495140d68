#pragma once

#include "base/Observation.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class QWidget;

namespace nimbrel {

class ShellRequests;
class Theme;

// Shows the local file a host holds in its state in the program's preview
// window. Putting a URL into the state shows it (or swaps the file shown);
// when the preview ends (closed, or taken over by another host) the state is
// emptied and keyboard focus goes back to the widget that had it, unless the
// user has moved it since. Emptying the state leaves the window open. It
// never opens, copies or checks files: the host checks that the file exists.
class QuickLookPresenter : public QObject {
    Q_OBJECT
public:
    QuickLookPresenter(Theme& theme, ShellRequests& shell, QWidget* host, Observable<std::optional<QUrl>>& url);
    ~QuickLookPresenter() override;

private:
    void show(const QUrl& file);
    void ended();

    Theme& theme_;
    ShellRequests& shell_;
    QWidget* host_;
    Observable<std::optional<QUrl>>& url_;
    QPointer<QWidget> handBackTo_;
};

} // namespace nimbrel
