#pragma once

#include "ui/kit/AppearancePortal.h"

namespace nimbrel::testing {

// A desktop that says what the test tells it to.
class FakeAppearancePortal final : public AppearancePortal {
public:
    std::optional<bool> prefersDark() const override { return dark_; }
    std::optional<AppColor> accent() const override { return accent_; }

    void set(std::optional<bool> dark, std::optional<AppColor> accent)
    {
        dark_ = dark;
        accent_ = accent;
        Q_EMIT changed();
    }

private:
    std::optional<bool> dark_;
    std::optional<AppColor> accent_;
};

} // namespace nimbrel::testing
