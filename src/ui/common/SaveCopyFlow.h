#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace nimbrel {

struct Pickers;
class ShellRequests;
class Theme;
class Worker;

// Save a Copy…: the desktop's save dialog with the safe form of the
// suggested name, then the copy on the worker (an 8 GiB copy never freezes
// the window), then what happened, told in a sheet over `host`: the copy
// failed, or the place chosen is the file itself ("It’s already here", with
// a way to show it in the file manager). A copy that worked says nothing.
struct SaveCopyFlow {
    Theme& theme;
    const Pickers& pickers;
    Worker& worker;
    ShellRequests& shell;

    struct Request {
        QUrl source;
        QString suggestedName; // as the phone named it
        QString failureTitle;  // "Couldn't save the file", "Couldn't save the photo"
        // The source was gone; empty: told as any failure.
        std::function<void()> sourceGone;
    };

    // The sheets stand over `host` (the pane, which outlives its rows); none once it is gone.
    void run(QWidget* host, Request request) const;
};

enum class SaveCopyOutcome { copied, sameFile, sourceGone, failed };

struct SaveCopyResult {
    SaveCopyOutcome outcome = SaveCopyOutcome::copied;
    QString errorText;
};

// The copy itself, as the flow runs it on the worker.
SaveCopyResult saveCopyTo(const QUrl& source, const QUrl& destination);

// The text of "It’s already here" for the file chosen.
QString alreadyHereMessage(const QUrl& chosen);

} // namespace nimbrel
