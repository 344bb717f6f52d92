// The set-up of a Just-three game and the touches on its three slicers: where they stand,
// what they show, which one a touch picks up, and that a tap or a tiny movement only sends a
// slicer home and never turns it.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "game/common/AudioManager.h"
#include "game/data/GameDateManager.h"
#include "tests/support/JustThreeFixture.h"

using eng::Vec2;

namespace {

// Adds nothing to the shared fixture. It gives these tests a suite name of their own and is the
// base that JustThreeMoves builds its parameterised runs on.
class JustThreeSlicers : public testing_support::JustThreeFixture {};

TEST_F(JustThreeSlicers, ThreeSlicersStandSideBySideUnderTheBoard) {
    store()->firstGame(true);  // this mode has no first-game treatment
    ASSERT_NE(startGame(), nullptr);
    ASSERT_EQ(game()->_slicers.size(), 3u);
    ASSERT_EQ(game()->_slicerHomes.size(), 3u);
    const eng::Size vs = director()->getVisibleSize();
    const Vec2 o = director()->getVisibleOrigin();
    // The picture is measured on the child sprite, not on the slicer, whose own box is the larger
    // touch area. One square is 180 points at scale 0.55, which gives 99.
    const float w = slicer(0)->_slicerSprite->getBoundingBox().size.width;
    EXPECT_FLOAT_EQ(w, 180 * 0.55f);
    const float y = o.y + 0.125f * vs.height;
    const float mid = o.x + 0.5f * vs.width;
    // Neighbours stand 1.4 picture widths apart: 1.4 * 99 = 138.6 points between centres, so 39.6
    // points stay free between two pictures.
    const float expectedX[] = {mid - 1.4f * w, mid, mid + 1.4f * w};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(home(i).x, expectedX[i], 1e-3);
        EXPECT_NEAR(home(i).y, y, 1e-3);
        EXPECT_EQ(slicer(i)->getPosition(), home(i));
        EXPECT_TRUE(alive(i));
        EXPECT_TRUE(slicer(i)->isVisible());
        // Never turning, they never show the indicator or the turning pictures.
        EXPECT_FALSE(slicer(i)->_spinSprite->isVisible());
        const float cellX = slicer(i)->_slicerSprite->getTextureRect().origin.x;
        EXPECT_TRUE(cellX == 0 || cellX == 360) << cellX;
    }
    // -1 stands for no slicer held, because 0 is the index of the left one. _nextFlag is the gate
    // that lets a touch pick one up.
    EXPECT_EQ(game()->_heldSlicer, -1);
    EXPECT_TRUE(game()->_nextFlag);

    // Three drops, nothing that shows lives, no hint, no tutorial.
    EXPECT_EQ(ball()->getLife(), 3);
    EXPECT_FLOAT_EQ(ball()->getScale(), 0.4f);
    EXPECT_FALSE(game()->_livesLabel->isVisible());
    EXPECT_EQ(game()->getChildByTag(TAG_LIVES_ICON), nullptr);
    EXPECT_EQ(game()->getChildByTag(TAG_ROTATE_HINT), nullptr);
    EXPECT_EQ(game()->_bonusIcon, nullptr);
    EXPECT_FALSE(game()->_tutorialOn);
    // Still true after the start, so setting up this mode does not use up the first-game flag set
    // at the top.
    EXPECT_TRUE(store()->getFirstGame());

    EXPECT_FLOAT_EQ(game()->_quickItem->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(game()->_garbageItem->getScale(), 0.75f);
    // The tools' positions leave out the visible origin, unlike the slicers' homes. That is why
    // o.x is missing here and is added below where the two are compared.
    EXPECT_NEAR(game()->_quickItem->getPositionX(), game()->_quickItem->getBoundingBox().size.width * 0.65f, 1e-3);
    EXPECT_NEAR(game()->_garbageItem->getPositionX(), vs.width - game()->_garbageItem->getBoundingBox().size.width * 0.65f,
                1e-3);
    // The tools stand clear of the slicers.
    EXPECT_LT(game()->_quickItem->getBoundingBox().getMaxX() + o.x, slicer(0)->getBoundingBox().getMinX());
    EXPECT_GT(game()->_garbageItem->getBoundingBox().getMinX() + o.x, slicer(2)->getBoundingBox().getMaxX());

    EXPECT_EQ(store()->_curScreen, MODE_JUST_THREE);
    EXPECT_EQ(store()->getRewardedVideoListener(MODE_JUST_THREE), game());
    // The Classic singleton stays empty while this mode runs, so code that fetches it must cope
    // with null.
    EXPECT_EQ(ClassicGame::getInstance(), nullptr);  // not a Classic game
}

TEST_F(JustThreeSlicers, ATouchPicksUpTheSlicerUnderIt) {
    ASSERT_NE(startGame(), nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        touchDown(home(i));
        runFrames(1);
        EXPECT_EQ(game()->_heldSlicer, i);
        // _slicer is the pointer the game works on and has to follow the index in _heldSlicer; a
        // stale one would move or cut with the wrong slicer.
        EXPECT_EQ(game()->_slicer, slicer(i));
        EXPECT_FALSE(game()->_nextFlag);
        // Letting go has to open the gate again, or the next pass of the loop could not pick up
        // its slicer.
        touchUp(home(i));
        runFrames(1);
        EXPECT_TRUE(game()->_nextFlag);
    }
    // Off the slicers nothing is picked up.
    touchDown(home(1) + Vec2(0, 100));
    runFrames(1);
    // The loop held slicer 2 last, so -1 here also shows that the old index does not linger after
    // a release.
    EXPECT_EQ(game()->_heldSlicer, -1);
    EXPECT_TRUE(game()->_nextFlag);
}

// One movement of the finger, given as an offset from the slicer's home. The distance is compared
// squared and the limit belongs to the tap: 4 * 4 + 2 * 2 = 20 stays put, 5 * 5 = 25 floats.
struct SlicerMoveCase {
    Vec2 offset;
    bool floats;  // the slicer leaves home to float above the finger
};

class JustThreeMoves : public JustThreeSlicers, public ::testing::WithParamInterface<SlicerMoveCase> {};

// The three cases differ only while the finger is down. After the release they must end alike,
// because a point this close to home is off the board and the floating slicer returns too.
TEST_P(JustThreeMoves, AMoveOfAtMostSqrt20IsATapThatSendsTheSlicerHomeUnturned) {
    const SlicerMoveCase c = GetParam();
    ASSERT_NE(startGame(), nullptr);
    slicer(1)->openSpin(true);  // even one that could spin elsewhere
    const int kind = slicer(1)->_cutKind;
    const float rotation = slicer(1)->getRotation();
    // Forgets the sounds made while the game started, so the empty list checked at the end speaks
    // for the touch alone.
    clearSounds();
    touchDown(home(1));
    runFrames(1);
    touchMove(home(1) + c.offset);
    runFrames(1);
    EXPECT_EQ(slicer(1)->getPosition() != home(1), c.floats);
    EXPECT_EQ(slicer(1)->_slicerSprite->getOpacity(), c.floats ? 150 : 255);
    touchUp(home(1) + c.offset);
    runFrames(15);  // long enough for a quarter turn to show
    EXPECT_EQ(slicer(1)->getPosition(), home(1));
    EXPECT_EQ(slicer(1)->_slicerSprite->getOpacity(), 255);
    // A turn could show in the kind of cut or in the angle, so both are compared with the values
    // taken before the touch.
    EXPECT_EQ(slicer(1)->_cutKind, kind);
    EXPECT_FLOAT_EQ(slicer(1)->getRotation(), rotation);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_TRUE(alive(1));
}

INSTANTIATE_TEST_SUITE_P(TapOrDrag, JustThreeMoves,
                         ::testing::Values(SlicerMoveCase{{0, 0}, false}, SlicerMoveCase{{4, 2}, false},  // d² = 20
                                           SlicerMoveCase{{5, 0}, true}));                          // d² = 25

TEST_F(JustThreeSlicers, ADropOffTheBoardSendsTheSlicerHomeAndUsesNothing) {
    ASSERT_NE(startGame(), nullptr);
    holdBallAt({200, 850});
    clearSounds();
    // The drop point is 60 points above the board's top edge, on the far side from the slicers'
    // homes.
    dragSlicerTo(2, {375, board().getMaxY() + 60});
    EXPECT_FALSE(game()->_cutInProgress);
    EXPECT_FALSE(game()->isScheduled(ClassicGame::kJudgeKey));
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_EQ(slicer(2)->getPosition(), home(2));
    EXPECT_EQ(slicer(2)->_slicerSprite->getOpacity(), 255);
    EXPECT_TRUE(alive(2));
    EXPECT_EQ(ball()->getLife(), 3);
    EXPECT_TRUE(playedSounds().empty());
    // Four corners would also fit a finished straight cut, so this counts together with the checks
    // above that no cut or judging is under way.
    EXPECT_EQ(game()->_outline.size(), 4u);
}

TEST_F(JustThreeSlicers, NewSlicersAreMadeInTheSamePlaces) {
    ASSERT_NE(startGame(), nullptr);
    // A copy, not a reference: reInitCuttingSpr works on the game's own list, and a reference
    // would compare that list with itself.
    const std::vector<Vec2> homes = game()->_slicerHomes;
    for (int round = 0; round < 5; ++round) {
        game()->reInitCuttingSpr();
        // Compared exactly and over five rounds, so a small drift per round or homes appended to
        // the old ones would show.
        EXPECT_EQ(game()->_slicerHomes, homes);
        // The old slicers are gone from the scene, not just forgotten.
        int onScene = 0;
        for (eng::Node* child : game()->getChildren()) onScene += dynamic_cast<CuttingSprite*>(child) ? 1 : 0;
        EXPECT_EQ(onScene, 3);
    }
}

} // namespace

namespace {

// A tall phone: the visible width is well under the design's 750 points.
class JustThreeTallScreen : public testing_support::JustThreeFixture {
protected:
    eng::Size frameSize() const override { return {405, 875}; }
    // A tool's box is relative to the visible area. Adding the visible origin brings it into the
    // slicers' coordinates.
    eng::Rect worldBox(const eng::MenuItemSprite* item) const {
        eng::Rect box = item->getBoundingBox();
        box.origin += director()->getVisibleOrigin();
        return box;
    }
    // The square that is really drawn, centred on the slicer. The sprite's box does not know the
    // scale of its parent, so that is multiplied in.
    eng::Rect pictureBox(int i) const {
        const float w = slicer(i)->_slicerSprite->getBoundingBox().size.width * slicer(i)->getScale();
        return eng::Rect(slicer(i)->getPositionX() - w / 2, slicer(i)->getPositionY() - w / 2, w, w);
    }
};

TEST_F(JustThreeTallScreen, TheRowShrinksToStandBetweenTheToolButtons) {
    ASSERT_NE(startGame(), nullptr);
    const float s = slicer(0)->getScale();
    EXPECT_LT(s, 1.0f);
    const float w = slicer(0)->_slicerSprite->getBoundingBox().size.width * s;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(slicer(i)->getScale(), s);
    // The step is still 1.4 widths, now of the scaled picture, so gaps and pictures shrink
    // together.
    EXPECT_NEAR(home(1).x - home(0).x, 1.4f * w, 1e-3);
    EXPECT_NEAR(home(2).x - home(1).x, 1.4f * w, 1e-3);
    EXPECT_GT(pictureBox(0).getMinX(), worldBox(game()->_quickItem).getMaxX());
    EXPECT_LT(pictureBox(2).getMaxX(), worldBox(game()->_garbageItem).getMinX());
}

TEST_F(JustThreeTallScreen, APressOnAToolIsTheToolsWhereASlicersTouchAreaReachesIt) {
    store()->setCoin(100);
    ASSERT_NE(startGame(), nullptr);
    const eng::Rect button = worldBox(game()->_quickItem), reach = slicer(0)->getBoundingBox();
    ASSERT_GT(button.getMaxX(), reach.getMinX()) << "the left slicer's touch area does not reach the quick button";
    // Presses halfway between the touch area's left edge and the button's right edge. The
    // assertion above guarantees that they overlap; otherwise this point would lie in the gap and
    // prove nothing.
    tap(eng::Vec2((button.getMaxX() + reach.getMinX()) / 2, reach.getMidY()));
    runFrames(1);
    EXPECT_EQ(game()->_heldSlicer, -1);
    EXPECT_TRUE(game()->_nextFlag);
    EXPECT_EQ(store()->getCoin(), 50);
    EXPECT_TRUE(slicer(0)->_quickCut);
}

TEST_F(JustThreeTallScreen, SlicersSwappedByTheGarbageToolComeBackAtTheRowsScale) {
    // Exactly the garbage tool's first price, so the swap below can be paid for once.
    store()->setCoin(100);
    ASSERT_NE(startGame(), nullptr);
    const float s = slicer(0)->getScale();
    game()->garbageCall();
    runSeconds(0.6f);
    for (int i = 0; i < 3; ++i) {
        // The new slicers grow from small, and the growth has to stop at the row's scale s instead
        // of at full size.
        EXPECT_FLOAT_EQ(slicer(i)->getScale(), s);
        EXPECT_EQ(slicer(i)->getPosition(), home(i));
    }
}

} // namespace
