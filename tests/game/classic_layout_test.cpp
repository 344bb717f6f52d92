// Where a Classic game puts the slicer and its "tap to rotate" hint on the three screen shapes,
// and the lives icon with its label and the big-cut counter beside the board.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/common/DeviceLanguage.h"
#include "tests/support/ClassicFixture.h"

namespace {

// One screen shape with the layout expected on it. The two drops are signed offsets added to y, so
// a negative value means further down.
struct ClassicLayoutCase {
    eng::Size frame;
    float slicerScale, hintScale, slicerDrop, hintDrop, levelLabelScale;
};

class ClassicLayout : public testing_support::ClassicFixture, public ::testing::WithParamInterface<ClassicLayoutCase> {
protected:
    // Hands the case's size to the fixture, so each parameter gets a screen of its own shape.
    eng::Size frameSize() const override { return GetParam().frame; }
};

TEST_P(ClassicLayout, TheSlicerAndTheHintAreScaledAndMovedDownByTheScreenShape) {
    const ClassicLayoutCase c = GetParam();
    ASSERT_NE(startGame(), nullptr);
    const eng::Size vs = director()->getVisibleSize();
    const eng::Vec2 o = director()->getVisibleOrigin();
    CuttingSprite* slicer = game()->_slicer;
    EXPECT_FLOAT_EQ(slicer->getScale(), c.slicerScale);
    EXPECT_FLOAT_EQ(game()->_rotateHint->getScale(), c.hintScale);
    EXPECT_FLOAT_EQ(game()->_levelLabel->getScale(), c.levelLabelScale);
    // Home is where the slicer stands after the move.
    EXPECT_NEAR(game()->_slicerHome.y, o.y + 0.125f * vs.height + c.slicerDrop, 1e-3);
    EXPECT_EQ(slicer->getPosition(), game()->_slicerHome);
    // The hint was placed over the spin indicator (then unturned) before both moved down.
    const eng::Sprite* spin = slicer->_spinSprite;
    // The indicator is a child of the slicer, so its height on screen takes both scales.
    const float spinHeight = spin->getContentSize().height * spin->getScaleY() * slicer->getScaleY();
    // The slicer has already moved, so subtracting its drop recovers the earlier place: with a
    // drop of -30 this adds 30 back. Half the height then leads from the indicator's centre to its
    // top.
    const float spinTop = slicer->convertToWorldSpace(spin->getPosition()).y - c.slicerDrop + spinHeight * 0.5f;
    // The hint sits a third of its own height above that top, then takes its own drop. With drops
    // of -30 and -50 it ends 20 points closer to the slicer than it was placed.
    const float hintY = spinTop + game()->_rotateHint->getBoundingBox().size.height * 0.33f + c.hintDrop;
    EXPECT_NEAR(game()->_rotateHint->getPositionY(), hintY, 0.01);
    EXPECT_NEAR(game()->_rotateHint->getPositionX(), o.x + vs.width / 2, 1e-3);
    EXPECT_EQ(game()->_rotateHint->getOpacity(), 150);
}

// Width over height falls from about 0.75 through 0.67 to 0.56. The narrowest screen has no drops,
// so there home is exactly an eighth of the visible height above the origin.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, ClassicLayout,
                         ::testing::Values(ClassicLayoutCase{{1000, 1334}, 0.71f, 0.66f, -30, -50, 1.2f},
                                           ClassicLayoutCase{{900, 1334}, 0.83f, 0.77f, -25, -36, 1.5f},
                                           ClassicLayoutCase{{750, 1334}, 1.0f, 0.9f, 0, 0, 1.5f}));

class ClassicHud : public testing_support::ClassicFixture {};

TEST_F(ClassicHud, TheLivesAndTheBigCutCounterStandAboveTheBoardCorners) {
    ASSERT_NE(startGame(), nullptr);
    const eng::Node* icon = game()->getChildByTag(TAG_LIVES_ICON);
    ASSERT_NE(icon, nullptr);
    const eng::Rect box = board();
    // Edges are compared, not positions: the icon's left edge meets the board's left side and the
    // counter's right edge its right side, whatever the size of either picture.
    EXPECT_NEAR(icon->getBoundingBox().getMinX(), box.getMinX(), 1e-3);
    EXPECT_NEAR(game()->_bonusIcon->getBoundingBox().getMaxX(), box.getMaxX(), 1e-3);
    EXPECT_FLOAT_EQ(game()->_bonusIcon->getPositionY(), icon->getPositionY());
    EXPECT_GT(game()->_livesLabel->getPositionX(), icon->getPositionX());
    EXPECT_FLOAT_EQ(game()->_livesLabel->getPositionY(), icon->getPositionY());
    EXPECT_GT(icon->getPositionY(), box.getMaxY());
}

TEST_F(ClassicHud, TheHintSpeaksTheDevicesLanguage) {
    // Set before the game starts, because the hint's text is checked straight after the start with
    // nothing in between to refresh it.
    setDeviceLanguage("zh_CN.UTF-8");
    ASSERT_NE(startGame(), nullptr);
    EXPECT_EQ(game()->_rotateHint->getString(), "点击旋转");
    setDeviceLanguage("en");
}

TEST_F(ClassicHud, ATouchOnThePauseButtonPausesWithoutPickingAnythingUp) {
    ASSERT_NE(startGame(), nullptr);
    tap(game()->_pauseMark->getPosition());
    EXPECT_TRUE(director()->isPaused());
    EXPECT_NE(game()->getChildByTag(TAG_PAUSE_OVERLAY), nullptr);
    // Still true, so the touch was used up by the button and the slicer remains available.
    EXPECT_TRUE(game()->_nextFlag);
    director()->resume();
}

} // namespace
