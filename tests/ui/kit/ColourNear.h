#pragma once

#include "ui/kit/AppColor.h"

#include <gtest/gtest.h>

namespace nimbrel::testing {

// Each channel within `tolerance` of the one expected.
inline void expectNear(const AppColor& actual, const AppColor& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

} // namespace nimbrel::testing
