#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace nimbrel {

class ConnectionService;
class Theme;
class Worker;

// A support message or bug report for the user's mail program: the body
// with this computer's details goes on the clipboard (as the app's own
// write, so it never travels on to the phone), then a sheet says so and
// offers the message as a ready e-mail in the mail program.
class SupportMailPrompt {
public:
    struct Collaborators {
        ConnectionService& hub;
        Worker& worker;
        // The mail program's name, read on the worker; none when there is none.
        std::function<std::optional<QString>()> mailProgram;
        // Hands a URL to the desktop; false when it did not open.
        std::function<bool(const QUrl&)> openUrl;
    };
    explicit SupportMailPrompt(Collaborators collaborators);

    // The windows' rule for links: a mailto link (of any case) starts a
    // support message over `host` and is handled; any other is not.
    bool handleOpenURL(const QUrl& url, Theme& theme, QWidget* host);
    void beginSupportMessage(Theme& theme, QWidget* host);
    void beginBugReport(Theme& theme, QWidget* host);

    static QString supportSubject();
    static QString reportSubject();
    QString supportBody() const;
    QString reportBody() const;

private:
    void copyAndOfferMail(const QString& subject, const QString& body, bool isReport, Theme& theme, QWidget* host);

    Collaborators c_;
};

} // namespace nimbrel
