#pragma once

#include "ui/kit/AppearancePortal.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>

namespace nimbrel {

// The freedesktop settings portal's "org.freedesktop.appearance" keys
// color-scheme and accent-color, read without blocking and followed live.
// Until an answer arrives, or where no portal runs, it says nothing.
class DesktopSettingsPortal final : public AppearancePortal, protected QDBusContext {
    Q_OBJECT
public:
    explicit DesktopSettingsPortal(QDBusConnection bus, QObject* parent = nullptr);

    std::optional<bool> prefersDark() const override { return prefersDark_; }
    std::optional<AppColor> accent() const override { return accent_; }

    // The portal's values, as they travel: color-scheme 1 is dark, 2 light,
    // 0 no preference; accent-color is (ddd) in 0...1, anything else unset.
    static std::optional<bool> schemeFromValue(const QVariant& value);
    static std::optional<AppColor> accentFromValue(const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& key);
    void apply(const QString& key, const QVariant& value);

    QDBusConnection bus_;
    QString owner_; // the unique name that answered the last read
    std::optional<bool> prefersDark_;
    std::optional<AppColor> accent_;
};

} // namespace nimbrel
