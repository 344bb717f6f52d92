// Every layout picks its variant by the same rule: the ratio is a float, compared with 1.4
// and 1.67 as doubles, so the float nearest 1.4 (just below it) is still a short screen.
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/ScreenRatio.h"

namespace {

TEST(ScreenRatio, VariantsFollowTheFloatAgainstDoubleComparison) {
    struct Case {
        float ratio;
        SCREEN_RATIO_VARIANT variant;
    };
    const Case cases[] = {
        {1.0f, RATIO_SHORT},
        {1.39f, RATIO_SHORT},
        {1.4f, RATIO_SHORT},  // 1.39999998 as a double
        {std::nextafter(1.4f, 2.0f), RATIO_MEDIUM},
        {1.5f, RATIO_MEDIUM},
        {1.67f, RATIO_MEDIUM},  // 1.66999996 as a double
        {std::nextafter(1.67f, 2.0f), RATIO_TALL},
        {720.0f / 405.0f, RATIO_TALL},
        {2.2f, RATIO_TALL},
    };
    for (const Case& c : cases) EXPECT_EQ(screenRatioVariant(c.ratio), c.variant) << c.ratio;
}

TEST(ScreenRatio, PickChoosesTheValueOfTheVariant) {
    EXPECT_FLOAT_EQ(pickByScreenRatio(1.4f, 0.36f, 0.39f, 0.43f), 0.36f);
    EXPECT_FLOAT_EQ(pickByScreenRatio(1.5f, 0.36f, 0.39f, 0.43f), 0.39f);
    EXPECT_FLOAT_EQ(pickByScreenRatio(1.78f, 0.36f, 0.39f, 0.43f), 0.43f);
}

} // namespace
