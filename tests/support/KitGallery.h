#pragma once

#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/GradientBackdrop.h"
#include "support/ThemeFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace nimbrel::testing {

// One look of the kit's gallery: a scheme, an accent and the gradient.
struct GalleryLook {
    bool dark = false;
    const char* accentName = "";
    const char* accentHex = "";
    bool gradient = false;

    QString suffix() const
    {
        return QString::fromLatin1(accentName) + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"))
            + (gradient ? QStringLiteral("-gradient") : QString());
    }
};

// Every look a control is shown in: light and dark, two accents, the
// gradient off and on.
inline std::vector<GalleryLook> galleryLooks()
{
    std::vector<GalleryLook> looks;
    for (bool dark : {false, true})
        for (auto [name, hex] : {std::pair {"blue", "#0A84FF"}, std::pair {"orange", "#FF9500"}})
            for (bool gradient : {false, true})
                looks.push_back({dark, name, hex, gradient});
    return looks;
}

inline QString galleryPath(const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/gallery-") + name + QStringLiteral(".png");
}

// Builds what `make` returns on the window's background for each look, lays
// it out at its size hint (or `size`), saves "gallery-NAME-LOOK.png" next to
// the kit's screenshots and hands each picture, with the built widget, to
// `check`. `make` shows its control in every state it has, side by side.
inline void renderGallery(const QString& name, const std::function<QWidget*(Theme&)>& make,
                          const std::function<void(const GalleryLook&, QWidget* built, const QImage&)>& check = {},
                          QSize size = {})
{
    for (const GalleryLook& look : galleryLooks()) {
        ThemeFixture fixture(look.dark);
        fixture.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
        fixture.settings.setText(appearance_keys::customHex(), QString::fromLatin1(look.accentHex));
        fixture.settings.setFlag(appearance_keys::gradientEnabled(), look.gradient);
        fixture.theme.setGradientActive(look.gradient);

        AccentBackground window(fixture.theme);
        auto* box = new QVBoxLayout(&window);
        box->setContentsMargins(16, 16, 16, 16);
        QWidget* built = make(fixture.theme);
        box->addWidget(built);
        window.resize(size.isValid() ? size : window.sizeHint());
        window.show();
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        image.save(galleryPath(name + u'-' + look.suffix()));
        if (check)
            check(look, built, image);
    }
}

} // namespace nimbrel::testing
