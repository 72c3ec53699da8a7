#pragma once

#include <JovBasics/JovKernel.h>

#include <gtest/gtest.h>

namespace BoxChecks
{
// Every bound of box within tolerance of the expected one.
inline void ExpectBox(const Bbox_3& box, const Bbox_3& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(box.xmin(), expected.xmin(), tolerance);
    EXPECT_NEAR(box.ymin(), expected.ymin(), tolerance);
    EXPECT_NEAR(box.zmin(), expected.zmin(), tolerance);
    EXPECT_NEAR(box.xmax(), expected.xmax(), tolerance);
    EXPECT_NEAR(box.ymax(), expected.ymax(), tolerance);
    EXPECT_NEAR(box.zmax(), expected.zmax(), tolerance);
}
} // namespace BoxChecks
