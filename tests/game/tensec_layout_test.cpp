// Where a Ten-second game puts its time device and the seconds on the three screen shapes (where
// Classic has its lives), and the slicer with its hint as Classic lays them out; no lives icon,
// no big-cut counter, no tools.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "tests/support/TenSecondFixture.h"

namespace {

// Runs one layout check on four frame sizes. Each case gives the frame, which the fixture takes
// through frameSize(), and the slicer scale and offset expected on it; the test starts a game and
// compares node positions with values worked out from the visible size, its origin and the board
// ratio.
struct TenSecondLayoutCase {
    eng::Size frame;
    // slicerDrop is added to the slicer's home height, so a negative value puts it lower.
    float slicerScale, slicerDrop;
};

class TenSecondLayout : public testing_support::TenSecondFixture, public ::testing::WithParamInterface<TenSecondLayoutCase> {
protected:
    eng::Size frameSize() const override { return GetParam().frame; }
};

TEST_P(TenSecondLayout, TheDeviceStandsOverTheBoardsLeftCornerWithItsSecondsToTheRight) {
    const TenSecondLayoutCase c = GetParam();
    ASSERT_NE(startGame(0), nullptr);
    const eng::Size vs = director()->getVisibleSize();
    const eng::Vec2 o = director()->getVisibleOrigin();
    // Half the board's side as a share of the visible width, so vs.width * r reaches from the
    // centre to the board's top edge.
    const float r = game()->_boardRatio;
    ASSERT_NE(device(), nullptr);
    // Taken from the bounding box, so the scale is already in it.
    const float w = device()->getBoundingBox().size.width;
    EXPECT_FLOAT_EQ(device()->getScale(), 0.6f);
    EXPECT_NEAR(device()->getBoundingBox().getMinX(), board().getMinX(), 1e-3);
    EXPECT_NEAR(device()->getPositionY(), o.y + vs.height * 0.5f + vs.width * (r + 0.145f), 1e-3);
    EXPECT_GT(device()->getBoundingBox().getMinY(), board().getMaxY());
    // The label that holds the lives in Classic shows the seconds here.
    const eng::Label* seconds = game()->_livesLabel;
    EXPECT_EQ(seconds->getAnchorPoint().x, 0);
    EXPECT_NEAR(seconds->getPositionX(), device()->getPositionX() + w * 0.6f + 20, 1e-3);
    EXPECT_EQ(seconds->getPositionY(), device()->getPositionY());
    EXPECT_EQ(seconds->getString(), "10");

    EXPECT_FLOAT_EQ(game()->_slicer->getScale(), c.slicerScale);
    EXPECT_NEAR(game()->_slicerHome.y, o.y + 0.125f * vs.height + c.slicerDrop, 1e-3);
    EXPECT_EQ(game()->_slicer->getPosition(), game()->_slicerHome);

    EXPECT_EQ(game()->getChildByTag(TAG_LIVES_ICON), nullptr);
    EXPECT_EQ(game()->_bonusIcon, nullptr);
    EXPECT_EQ(game()->_quickItem, nullptr);
    EXPECT_EQ(game()->_garbageItem, nullptr);
    EXPECT_FLOAT_EQ(ball()->getScale(), 0.4f);
}

// The two wider frames shrink and lower the slicer; at 750 and narrower it keeps full size and no
// offset.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, TenSecondLayout,
                         ::testing::Values(TenSecondLayoutCase{{1000, 1334}, 0.71f, -30}, TenSecondLayoutCase{{900, 1334}, 0.83f, -25},
                                           TenSecondLayoutCase{{750, 1334}, 1.0f, 0}, TenSecondLayoutCase{{615, 1334}, 1.0f, 0}));

} // namespace
