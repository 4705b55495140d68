/*
 * Builds the settings page that tells the version, offers help and credits the libraries.
 * makeAboutPage() puts its sections together as layout items, with the updates section present
 * just when the context has an updater, and turns them into widgets in a single build() at the
 * end. Links go through the context's openLink callback, while the two report buttons call the
 * support prompt. The handlers run long after the function has returned, so they hold copies or
 * references to longer-lived objects and not the context itself.
 */
#include "ui/settings/AboutPage.h"

#include "model/ProductAddresses.h"
#include "model/SupportContact.h"
#include "ui/common/SupportMailPrompt.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LinkButton.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/settings/SettingsRows.h"
#include "ui/settings/UpdatesPane.h"
#include "ui/settings/SettingsText.h"

#include <QCoreApplication>
#include <QDate>

namespace nimbrel {

using namespace layout;
using namespace settings_rows;

namespace {

// Looks the text up under the fixed context "AboutPage", so the same words on another page are a
// separate catalogue entry. Qt gives back the source text when there is no translation.
QString tr(const char* text)
{
    return QCoreApplication::translate("AboutPage", text);
}

// Makes a button that opens `url`. The callback and the address are copied into the click handler,
// so neither the context nor the caller's arguments need to live until the click. An empty `tip`
// leaves the button without a tooltip.
Item link(const SettingsContext& context, const QString& title, const QUrl& url, const QString& tip = {})
{
    auto view = linkButton(title, [openLink = context.openLink, url] { openLink(url); });
    if (!tip.isEmpty())
        return std::move(view).tooltip(tip);
    return view;
}

} // namespace

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid. The page shows the entries in the order they have here.
const std::vector<Acknowledgement>& acknowledgements()
{
    // The libraries the program links, as they are packaged here.
    static const std::vector<Acknowledgement> list {
        {QStringLiteral("Qt"), QStringLiteral("LGPL-3.0"), QUrl(QStringLiteral("https://code.qt.io/"))},
        {QStringLiteral("QCoro"), QStringLiteral("MIT"), QUrl(QStringLiteral("https://github.com/qcoro/qcoro"))},
        {QStringLiteral("OpenSSL"), QStringLiteral("Apache-2.0"), QUrl(QStringLiteral("https://github.com/openssl/openssl"))},
        {QStringLiteral("libssh"), QStringLiteral("LGPL-2.1"), QUrl(QStringLiteral("https://git.libssh.org/projects/libssh.git"))},
        {QStringLiteral("libsecret"), QStringLiteral("LGPL-2.1"), QUrl(QStringLiteral("https://gitlab.gnome.org/GNOME/libsecret"))},
        {QStringLiteral("libheif"), QStringLiteral("LGPL-3.0"), QUrl(QStringLiteral("https://github.com/strukturag/libheif"))},
        {QStringLiteral("FFmpeg"), QStringLiteral("LGPL-2.1"), QUrl(QStringLiteral("https://git.ffmpeg.org/ffmpeg.git"))},
        {QStringLiteral("Bootstrap Icons"), QStringLiteral("MIT"), QUrl(QStringLiteral("https://github.com/twbs/icons"))},
        {QStringLiteral("libqrencode"), QStringLiteral("LGPL-2.1"), QUrl(QStringLiteral("https://github.com/fukuchi/libqrencode"))},
        {QStringLiteral("libxcb"), QStringLiteral("MIT"), QUrl(QStringLiteral("https://gitlab.freedesktop.org/xorg/lib/libxcb"))},
        {QStringLiteral("xkbcommon"), QStringLiteral("MIT"), QUrl(QStringLiteral("https://github.com/xkbcommon/libxkbcommon"))},
        {QStringLiteral("LibRaw"), QStringLiteral("LGPL-2.1"), QUrl(QStringLiteral("https://github.com/LibRaw/LibRaw"))},
    };
    return list;
}

QString aboutVersionText()
{
    // Just the app version and the build are read from the result, so the other details are passed
    // as blanks.
    const auto build = SupportContact::Diagnostics::ofThisBuild({}, {}, false);
    return tr("Version %1 (%2)").arg(build.appVersion, build.build);
}

QString aboutCopyrightText()
{
    // The year is taken from the clock at each call. A page left open over New Year keeps the old
    // year until it is made again, as its text is set once.
    return tr("Copyright \u00a9 %1 Tolvane Apps.  All rights reserved.").arg(QDate::currentDate().year());
}

QWidget* makeAboutPage(const SettingsContext& context)
{
    const QString address = SupportContact::address();
    Item header = section(std::nullopt, std::nullopt,
                          {contentRow(fixed(false),
                                      column({.spacing = 3}, text(QStringLiteral("Nimbrel"), {17, QFont::DemiBold}),
                                             text(aboutVersionText(), settings_text::detail, ColourRole::secondary),
                                             note(aboutCopyrightText()),
                                             Item(note(tr("A desktop companion for your Android phone: notifications, "
                                                          "messages, calls, media, clipboard, and files over your local "
                                                          "network.  No cloud, no account."))
                                                      .margins({0, 4, 0, 0}))))});

    std::vector<Item> sections;
    sections.push_back(std::move(header));
    // The pane gets a reference to the updater, so the pointer is tested first and the section
    // left out when it is null.
    if (context.updater)
        sections.push_back(updatesPane(*context.updater));

    // Copied out of the context for the click handlers below. The prompt is held as a plain
    // pointer and the theme by reference, so both must outlive the buttons.
    SupportMailPrompt* prompt = context.supportPrompt;
    Theme& theme = context.theme;
    // The window is asked for at the click and not when the button is made, because by then the
    // button sits in its final window.
    auto hostOf = [](ActionButton* button) { return button->window(); };
    // Makes one of the two report buttons; `report` chooses between a bug report and a support
    // message. Title and tip come in as references to temporaries, so the inner lambdas capture by
    // value. Capturing them by reference would leave the factory or the click with dangling
    // strings.
    auto promptButton = [&](const QString& title, const QString& tip, bool report) {
        return widget<ActionButton>([=, &theme](Theme& t) {
            auto* button = new ActionButton(t, title, false);
            button->setToolTip(tip);
            button->onClick([=, &theme] {
                // With no prompt in the context the button is still shown, but a click on it does
                // nothing.
                if (!prompt)
                    return;
                if (report)
                    prompt->beginBugReport(theme, hostOf(button));
                else
                    prompt->beginSupportMessage(theme, hostOf(button));
            });
            return button;
        });
    };
    // In this section the first three rows pass fixed(true) and the closing one fixed(false), the
    // same pattern the library rows below follow. A row added at the end should take over the
    // false.
    Item support = section(
        tr("Support & Help"), std::nullopt,
        {contentRow(fixed(true), note(tr("Questions, feedback, or trouble connecting?  I'm happy to help."))),
         settings_rows::row(tr("Contact TOLVANE APPS"), address, fixed(true),
                            link(context, tr("Email support"), product::supportMailUrl(),
                                 tr("Copies a message for %1 and shows where to send it.").arg(address))),
         settings_rows::row(tr("Privacy Policy"), tr("How Nimbrel handles your information."), fixed(true),
                            link(context, tr("View policy"), product::privacyPolicyAddress(),
                                 tr("Opens the Nimbrel privacy policy in your browser."))),
         settings_rows::row(
             tr("Report a Problem"), tr("Copies a message with app and system details, ready to send."), fixed(false),
             row({.spacing = 8, .align = Qt::AlignVCenter},
                 promptButton(tr("Report a Bug\u2026"),
                              tr("Copies a bug report for %1, including app and system details, and shows where to send it.")
                                  .arg(address),
                              true),
                 promptButton(tr("Contact Support\u2026"),
                              tr("Copies a message for %1, including app and system details, and shows where to send it.")
                                  .arg(address),
                              false)))});

    Item independent = section(
        tr("Independent App"), std::nullopt,
        {contentRow(fixed(false),
                    note(tr("Nimbrel is an independent product.  It talks to Android devices using the open-source KDE "
                            "Connect protocol and app, but it is not affiliated with or endorsed by their makers.")))});

    // The intro row comes first, then one row for each library, so this vector ends up one longer
    // than the acknowledgement list.
    std::vector<Item> libraries;
    libraries.push_back(contentRow(
        fixed(true), note(tr("Nimbrel is built with these open-source packages, each used under the license named below it:"))));
    const auto& list = acknowledgements();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The flag is true for each row but the last. With 12 libraries, i = 10 gives 11 < 12,
        // true, and i = 11 gives 12 < 12, false, so adding an entry needs no change here.
        libraries.push_back(settings_rows::row(list[i].name, list[i].license, fixed(i + 1 < list.size()),
                                               link(context, tr("View source"), list[i].source)));
    }
    Item open = section(tr("Open-Source Acknowledgements"), std::nullopt, std::move(libraries));

    // The page's order is set by these calls and not by where the sections are made above. Each
    // item is moved from, so it must not be used again after its push.
    sections.push_back(std::move(support));
    sections.push_back(std::move(independent));
    sections.push_back(std::move(open));
    QWidget* page = build(context.theme, settings_rows::page(std::move(sections)));
    page->setObjectName(QStringLiteral("aboutPage"));
    return page;
}

} // namespace nimbrel
