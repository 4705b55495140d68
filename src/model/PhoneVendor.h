#pragma once

#include "base/RawText.h"

#include <QStringList>
#include <QUrl>

#include <array>

namespace nimbrel {

// The phone makers whose battery-optimisation switch the app can point to;
// the raw text is the case name.
enum class PhoneVendor {
    samsung,
    google,
    xiaomi,
    oneplus,
    oppo,
    realme,
    vivo,
    huawei,
    honor,
    motorola,
    nothing,
    sony,
    asus,
    other,
};

// In the picker's order.
inline constexpr std::array allPhoneVendors {
    PhoneVendor::samsung, PhoneVendor::google, PhoneVendor::xiaomi,   PhoneVendor::oneplus, PhoneVendor::oppo,
    PhoneVendor::realme,  PhoneVendor::vivo,   PhoneVendor::huawei,   PhoneVendor::honor,   PhoneVendor::motorola,
    PhoneVendor::nothing, PhoneVendor::sony,   PhoneVendor::asus,     PhoneVendor::other,
};

template <>
QString rawText(PhoneVendor value);
template <>
std::optional<PhoneVendor> fromRawText(QStringView text);

QString displayName(PhoneVendor vendor);

// The numbered steps that exempt KDE Connect from battery optimisation.
QStringList batteryOptimisationSteps(PhoneVendor vendor);

// The maker's page of the guide; for `other`, the guide's root.
QUrl guideUrl(PhoneVendor vendor);

// The maker guessed from a phone's name by keywords, or nothing; never `other`.
std::optional<PhoneVendor> phoneVendorFromManufacturer(const QString& text);

} // namespace nimbrel
