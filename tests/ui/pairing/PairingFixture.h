/*
 * Puts the pairing screen in a window of its own over a hub with a mock transport, and records
 * what it opens, sends and reports as finished. A test calls open() first, since the window, the
 * view and, if needed, the hub are made there, and then drives the screen by setting a state or
 * applying device events. The lookups read the visible widgets afresh each time: some look in the
 * view's content, others in the whole window so that sheets count too.
 */
#pragma once

#include "base/ObservedSettings.h"
#include "hub/HubFixture.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/GradientBackdrop.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/pairing/PairingView.h"
#include "support/ActiveWindow.h"
#include "support/FakeAppearancePortal.h"
#include "support/Ids.h"
#include "support/RecordingShell.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <memory>

namespace nimbrel::testing {

// The paired phone the pairing screens show.
inline DeviceStatus pixel()
{
    return phoneStatus(phoneId, QStringLiteral("Pixel 8"));
}

inline DiscoveredDevice foundPhone(int n, const QString& name = QStringLiteral("Pixel 8"))
{
    // The id is the number padded with zeros to 32 digits, so 1 becomes 31 zeros and a 1. The same
    // number and name give an equal device each time, which lets tests compare whole states.
    return DiscoveredDevice {QStringLiteral("%1").arg(n, 32, 10, QLatin1Char('0')), name, QStringLiteral("Google")};
}

// The pairing screen alone in a window, over a hub of a mock transport, with
// the links it opens and the times it finished recorded.
struct PairingFixture : HubFixture {
    // The order of these members matters. Each is built from ones above it, settings to appearance
    // to theme, and they are destroyed in reverse, so the window and its view go before the theme
    // they use.
    ObservedSettings observed {settings};
    FakeAppearancePortal portal;
    SystemAppearance system {&portal};
    AppearanceModel appearance {observed, system};
    Theme theme {appearance};
    RecordingShell shell;
    QList<QUrl> opened;
    int finished = 0;
    PairingState stateWhenFinished;
    std::unique_ptr<AccentBackground> window;
    // Belongs to the window through its layout, so it must not be deleted here and is gone once
    // the window is.
    PairingView* view = nullptr;

    PairingView& open(bool dark = false, bool gradient = false, std::optional<LoginItemStatus> preview = std::nullopt)
    {
        // A test may make the hub itself beforehand to prepare it; it is then used as it is.
        if (!hub)
            make();
        // Setting, scheme and gradient are in place before the view is built, so it is drawn in
        // the wanted look from the start.
        settings.setFlag(appearance_keys::gradientEnabled(), gradient);
        theme.forceScheme(dark);
        theme.setGradientActive(gradient);
        window = std::make_unique<AccentBackground>(theme);
        auto* box = new QVBoxLayout(window.get());
        box->setContentsMargins(0, 0, 0, 0);
        view = new PairingView(theme, {.hub = *hub,
                                       .shell = shell,
                                       .settings = observed,
                                       .openLink = [this](const QUrl& url) {
                                           // Only recorded, so no browser opens during a test;
                                           // true tells the view that the link was opened.
                                           opened.append(url);
                                           return true;
                                       },
                                       .onFinished = [this] {
                                           ++finished;
                                           // Taken inside the callback, because the state may have
                                           // moved on by the time a test looks.
                                           stateWhenFinished = hub->pairing().state();
                                       },
                                       .previewLoginStatus = preview});
        box->addWidget(view);
        window->resize(560, 640);
        // The window has to be active, or Qt gives none of its widgets the keyboard focus that the
        // tests check.
        showActive(*window);
        turn();
        return *view;
    }
    void setState(PairingState state)
    {
        // Writes the state straight into the model, so a test can start at any step without
        // playing the phone's part up to there.
        hub->pairing().setState(std::move(state));
        turn();
    }
    // Lets the bindings run and posted work happen.
    void turn()
    {
        // Handling one event can post another, so a single pass may stop halfway. A fixed count
        // also keeps an endless animation or timer from holding the test.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // The shown content's texts, for telling contents apart.
    QStringList texts() const
    {
        QStringList shown;
        for (const TextLabel* label : view->content()->findChildren<TextLabel*>())
            if (label->isVisibleTo(view))
                shown.append(label->text());
        return shown;
    }
    bool shows(const QString& text) const { return texts().contains(text); }
    // The visible button of that accessible name in the window (a sheet's included).
    QAbstractButton* button(const QString& name) const
    {
        // Takes the first match, and null means there is no such button or it is hidden, so a test
        // can also check that a button is absent.
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->accessibleName() == name && b->isVisibleTo(window.get()))
                return b;
        return nullptr;
    }
    // The texts of the window's labels, a sheet's included.
    QStringList windowTexts() const
    {
        QStringList shown;
        for (const TextLabel* label : window->findChildren<TextLabel*>())
            if (label->isVisibleTo(window.get()))
                shown.append(label->text());
        return shown;
    }
    template <typename Command>
    int sent() const
    {
        // Counts commands of this type since the fixture was made, whatever they contain.
        int count = 0;
        for (const DeviceCommand& command : transport.sentCommands)
            count += std::holds_alternative<Command>(command) ? 1 : 0;
        return count;
    }
};

inline QString screenshotPath(const QString& name)
{
    // The macro is a string literal joined at compile time, so the pictures land in the test's
    // build folder. mkpath() does nothing when the folder is already there.
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + u'/' + name + QStringLiteral(".png");
}

} // namespace nimbrel::testing
