/*
 * Checks the support mail prompt, from the lookup of the mail program's name to the links on the
 * About page that start it. The prompt copies a support or bug report text to the clipboard and
 * shows an alert, whose first button opens the mail program when one is known. PromptFixture runs
 * it in a settings window with a connected phone, and replaces the lookup and the opening of links
 * with values a test sets. Tests start a message, wait for the alert, then read or click it.
 */
#include "SettingsFixture.h"

#include "base/Worker.h"
#include "hub/ClipboardSender.h"
#include "platform/linux/QtDesktopClipboard.h"
#include "ui/common/MailHandler.h"
#include "ui/common/SupportMailPrompt.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/AlertCard.h"
#include "ui/settings/AboutPage.h"
#include "support/Waiting.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel::testing {
namespace {

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    // Opening for writing empties an existing file, and the file is closed on return, so a lookup
    // right after sees the whole text.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(MailHandler, TheFirstListNamingAHandlerGivesItsEntrysName)
{
    TempFolder home;
    const QString config = home.file(QStringLiteral("config"));
    const QString apps = home.file(QStringLiteral("applications"));
    EXPECT_EQ(mailHandlerName({config}, {apps}), std::nullopt) << "no list";
    write(config + QStringLiteral("/mimeapps.list"),
          "[Added Associations]\nx-scheme-handler/mailto=other.desktop\n"
          "[Default Applications]\ntext/html=web.desktop\nx-scheme-handler/mailto=org-example-Post.desktop;\n");
    // The list names a handler, yet without its entry file there is no program name to give. The
    // ID org-example-Post.desktop is then found at org/example/Post.desktop, since a dash in an ID
    // can stand for a folder, and the semicolon only ends the list item.
    EXPECT_EQ(mailHandlerName({config}, {apps}), std::nullopt) << "the entry is not installed";
    write(apps + QStringLiteral("/org/example/Post.desktop"), "[Desktop Entry]\nType=Application\nName=Stand-in Mail\n");
    EXPECT_EQ(mailHandlerName({config}, {apps}), QStringLiteral("Stand-in Mail"));
}

// The two optionals for the sender and the prompt are filled in the constructor body, once open()
// has run. Members are destroyed in reverse, so the prompt goes before the worker it was given and
// the sender before its clipboard.
struct PromptFixture : SettingsFixture {
    QtDesktopClipboard desktopClipboard;
    std::optional<ClipboardSender> sender;
    Worker worker;
    std::optional<QString> mailName;
    QList<QUrl> opened;
    bool opens = true;
    std::optional<SupportMailPrompt> prompt;

    PromptFixture()
    {
        clipboard = &desktopClipboard;
        open();
        sender.emplace(desktopClipboard, *hub, settings);
        pair();
        apply(device_event::ReachabilityChanged {true});
        // With the phone paired, reachable and automatic sending on, copied text could go to the
        // phone; otherwise an empty list of sent clipboards would prove nothing.
        settings.setFlag(Sharing::autoSendKey, true);
        // The lambdas read mailName and opens when the prompt calls them, so a test can set both
        // after the fixture is built.
        prompt.emplace(SupportMailPrompt::Collaborators {
            .hub = *hub,
            .worker = worker,
            .mailProgram = [this] { return mailName; },
            .openUrl = [this](const QUrl& url) {
                opened.append(url);
                return opens;
            }});
    }
    // The alert on screen now; a dismissed one lingers hidden for a turn.
    AlertCard* alert() const
    {
        for (AlertCard* card : window->findChildren<AlertCard*>()) {
            if (card->isVisibleTo(window.get()))
                return card;
        }
        return nullptr;
    }
    QStringList alertTexts() const
    {
        QStringList texts;
        // Needs an alert on screen, so a test waits for one or checks alert() first; buttons()
        // gives an empty list instead and can be polled at any time.
        for (const TextLabel* label : alert()->findChildren<TextLabel*>())
            texts.append(label->text());
        return texts;
    }
    QStringList buttons() const
    {
        QStringList titles;
        if (AlertCard* card = alert()) {
            for (ActionButton* button : card->buttons())
                titles.append(button->accessibleName());
        }
        return titles;
    }
    bool waitForAlert() { return spinUntil([this] { return alert() != nullptr; }, 10s); }
};

TEST(SupportMailPrompt, TheBodyAloneGoesOnTheClipboardAndNeverToThePhone)
{
    PromptFixture f;
    f.mailName = QStringLiteral("Stand-in Mail");
    EXPECT_TRUE(f.prompt->handleOpenURL(QUrl(QStringLiteral("MAILTO:someone@elsewhere.example?subject=Hi")),
                                        f.window->theme(), f.window.get()));
    ASSERT_TRUE(f.waitForAlert());
    const QString body = f.prompt->supportBody();
    EXPECT_TRUE(body.startsWith(QStringLiteral("How can I help?\n\n\n--- Diagnostics (please keep this) ---")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("Phone link: connected")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), body);
    // A few turns give the sender time to react to the clipboard change before the list is
    // checked.
    for (int i = 0; i < 5; ++i)
        f.turn();
    EXPECT_TRUE(f.transport.sentClipboards.isEmpty()) << "the support text stays on this computer";

    EXPECT_EQ(f.buttons(), QStringList({QStringLiteral("Open in Stand-in Mail"), QStringLiteral("Done")}));
    EXPECT_TRUE(f.alertTexts().contains(QStringLiteral("Your message is copied")));
    f.click(f.alert()->buttons().front());
    ASSERT_EQ(f.opened.size(), 1);
    EXPECT_EQ(f.opened.first().scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(f.opened.first().toString().contains(QStringLiteral("elsewhere"))) << "the link's own fields are dropped";
}

TEST(SupportMailPrompt, WithoutAMailProgramOnlyDoneAndOtherLinksPass)
{
    PromptFixture f;
    EXPECT_FALSE(f.prompt->handleOpenURL(QUrl(QStringLiteral("https://nimbrel.example/help")), f.window->theme(),
                                         f.window.get()));
    EXPECT_FALSE(f.alert());
    // mailName is still unset here, so the alert offers no button to open a mail program.
    f.prompt->beginBugReport(f.window->theme(), f.window.get());
    ASSERT_TRUE(f.waitForAlert());
    EXPECT_EQ(f.buttons(), QStringList({QStringLiteral("Done")}));
    EXPECT_TRUE(f.alertTexts().contains(QStringLiteral("Your report is copied")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("What happened")));
}

TEST(SupportMailPrompt, AMailProgramThatDoesNotOpenSaysSo)
{
    PromptFixture f;
    f.mailName = QStringLiteral("Stand-in Mail");
    f.opens = false;
    f.prompt->beginSupportMessage(f.window->theme(), f.window.get());
    ASSERT_TRUE(f.waitForAlert());
    f.click(f.alert()->buttons().front());
    // The first alert may still be up just after the click, so the whole button list is polled
    // until OK is the only one.
    ASSERT_TRUE(spinUntil([&f] { return f.buttons() == QStringList({QStringLiteral("OK")}); }, patience));
}

} // namespace
} // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

TEST(AboutPage, ItsMailLinkAndButtonsStartThePromptInTheSettingsWindow)
{
    PromptFixture f;
    Worker worker;
    SupportMailPrompt prompt({.hub = *f.hub, .worker = worker, .mailProgram = [] { return std::nullopt; },
                              .openUrl = [](const QUrl&) { return false; }});
    // The fixture's window is replaced by one that is given this test's own prompt, so the page's
    // link and button reach the prompt through the window's collaborators.
    f.window = std::make_unique<SettingsWindow>(SettingsWindow::Collaborators {
        .hub = *f.hub, .shell = f.shell, .settings = f.observed, .appearance = f.appearance, .system = f.system,
        .pickers = f.pickers, .supportPrompt = &prompt});
    ASSERT_TRUE(showActive(*f.window));
    f.window->select(SettingsTab::about);
    f.turn();
    EXPECT_TRUE(f.shows(aboutVersionText()));
    EXPECT_TRUE(f.shows(QStringLiteral("Nimbrel is an independent product.  It talks to Android devices using the "
                                       "open-source KDE Connect protocol and app, but it is not affiliated with or "
                                       "endorsed by their makers.")));
    for (const Acknowledgement& library : acknowledgements())
        EXPECT_TRUE(f.shows(library.name)) << library.name.toStdString();

    f.click(f.named<QWidget>(QStringLiteral("Email support")));
    ASSERT_TRUE(f.waitForAlert());
    EXPECT_TRUE(f.alertTexts().contains(QStringLiteral("Your message is copied")));
    // No mail program is given, so the first button is Done, which dismisses this alert before the
    // bug report starts.
    f.click(f.alert()->buttons().front());
    f.turn();
    f.click(f.named<QWidget>(QStringLiteral("Report a Bug\u2026")));
    // The text is polled, not just the presence of an alert, because the first alert could satisfy
    // that. alert() is tested first since alertTexts() needs one.
    ASSERT_TRUE(spinUntil([&f] { return f.alert() && f.alertTexts().contains(QStringLiteral("Your report is copied")); }, patience));
}

} // namespace
} // namespace nimbrel::testing
