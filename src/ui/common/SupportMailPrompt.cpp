/*
 * Puts a support message or bug report on the clipboard, then offers to open it as an e-mail. Both
 * kinds build their subject and body and meet in copyAndOfferMail, which copies first and then
 * starts the offer coroutine; that looks up the mail program on the worker and shows the sheet.
 * The clipboard gets the body alone, while the mailto URL is made from subject and body.
 */
#include "ui/common/SupportMailPrompt.h"

#include "base/Worker.h"
#include "hub/ConnectionService.h"
#include "model/SupportContact.h"
#include "ui/kit/AlertCard.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SupportMailPrompt", text);
}

// `host` is a QPointer because the widget may go away during the lookup; `worker` and `theme` are
// plain references and must outlive it.
QCoro::Task<> offer(Worker& worker, std::function<std::optional<QString>()> mailProgram,
                    std::function<bool(const QUrl&)> openUrl, std::optional<QUrl> url, bool isReport, Theme& theme,
                    QPointer<QWidget> host)
{
    std::optional<QString> name;
    // Without a mailto URL the lookup is skipped and `name` stays empty, which leaves a sheet with
    // Done alone. So a set `name` means that `url` is set too, and the button's action can
    // dereference it.
    if (url) {
        auto finding = worker.run<std::optional<QString>>(std::move(mailProgram));
        name = co_await finding;
    }
    if (!host)
        co_return;
    host->window()->raise();
    host->window()->activateWindow();
    using Role = Alert::Button::Role;
    std::vector<Alert::Button> buttons;
    if (name) {
        buttons.push_back({tr("Open in %1").arg(*name), Role::plain, [&theme, host, openUrl, url] {
                               // When the URL opened there is nothing more to tell; after a
                               // failure the second sheet still needs a living host.
                               if (openUrl(*url) || !host)
                                   return;
                               presentAlert(theme, host,
                                            {.title = tr("The mail app did not open"),
                                             .message = tr("Your message is still copied.  Paste it into an email to %1.")
                                                            .arg(SupportContact::address()),
                                             .buttons = {{tr("OK"), Role::plain, {}}}});
                           }});
        buttons.push_back({tr("Done"), Role::cancel, {}});
    } else {
        buttons.push_back({tr("Done"), Role::plain, {}});
    }
    presentAlert(theme, host,
                 {.title = isReport ? tr("Your report is copied") : tr("Your message is copied"),
                  .message = SupportContact::copiedNotice(isReport, name),
                  .buttons = std::move(buttons)});
}

SupportContact::Diagnostics diagnosticsOf(const ConnectionService& hub)
{
    return SupportContact::Diagnostics::ofThisBuild(hub.state().notificationAuthorization.peek(), hub.linkState(),
                                                    hub.isConnected());
}

} // namespace

SupportMailPrompt::SupportMailPrompt(Collaborators collaborators)
    : c_(std::move(collaborators))
{
}

bool SupportMailPrompt::handleOpenURL(const QUrl& url, Theme& theme, QWidget* host)
{
    // Only the scheme counts: an address or subject written in the link is ignored, and the
    // program's own message is used.
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) != 0)
        return false;
    beginSupportMessage(theme, host);
    return true;
}

QString SupportMailPrompt::supportSubject()
{
    // These diagnostics get empty values because only the version is read from them: 1.4 would
    // give “Nimbrel support (v1.4)”.
    return tr("Nimbrel support (v%1)").arg(SupportContact::Diagnostics::ofThisBuild({}, {}, false).appVersion);
}

QString SupportMailPrompt::reportSubject()
{
    return tr("Nimbrel bug report (v%1)").arg(SupportContact::Diagnostics::ofThisBuild({}, {}, false).appVersion);
}

QString SupportMailPrompt::supportBody() const
{
    // Three line breaks end the question and leave two empty lines above the diagnostics for the
    // answer.
    return tr("How can I help?") + QStringLiteral("\n\n\n") + diagnosticsOf(c_.hub).text();
}

QString SupportMailPrompt::reportBody() const
{
    return tr("What happened, and what did you expect instead?") + QStringLiteral("\n\n\n")
        + tr("Steps to reproduce (if you know them):") + QStringLiteral("\n\n\n") + diagnosticsOf(c_.hub).text();
}

void SupportMailPrompt::beginSupportMessage(Theme& theme, QWidget* host)
{
    copyAndOfferMail(supportSubject(), supportBody(), false, theme, host);
}

void SupportMailPrompt::beginBugReport(Theme& theme, QWidget* host)
{
    copyAndOfferMail(reportSubject(), reportBody(), true, theme, host);
}

void SupportMailPrompt::copyAndOfferMail(const QString& subject, const QString& body, bool isReport, Theme& theme,
                                         QWidget* host)
{
    // Copied before the lookup starts, so the text can be pasted whether or not a mail program is
    // found.
    c_.hub.writeStringToPasteboard(body);
    offer(c_.worker, c_.mailProgram, c_.openUrl, SupportContact::mailtoURL(subject, body), isReport, theme,
          QPointer(host));
}

} // namespace nimbrel
