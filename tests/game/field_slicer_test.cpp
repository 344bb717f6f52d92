// The slicer: its kinds and rotations, the picture cell for its family and spin state, taps
// that turn it a quarter, its re-arming after a cut, and the progress strip that fills as a
// level goes on.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "game/data/GameDateManager.h"
#include "game/field/CuttingSprite.h"
#include "game/field/ProgressStrip.h"
#include "tests/support/PlayFieldFixture.h"
#include "tests/support/RenderFixtures.h"

using eng::Vec2;

namespace {

// Puts a slicer or the progress strip on a plain scene, so that its actions run without a play
// field around it. A new slicer draws its kind at random, so tests either force the state they
// need, as with openSpin, or go through many draws. The number in _cutKind ties a slicer together:
// its rotation follows from the kind, and its picture cell from the family, the spin state and the
// mode. A tap changes the kind at once while the picture takes time to turn, and the strip also
// grows over time, so seconds are run before final angles and lengths are read.
class Slicer : public testing_support::PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        // One frame brings the scene up before nodes are added and their actions are expected to
        // run.
        runFrames(1);
    }
    CuttingSprite* make(CUTTYPE type) {
        CuttingSprite* s = CuttingSprite::create(type);
        // The scene keeps the slicer alive and lets its actions run. A null from create is handed
        // on for the caller to check.
        if (s) scene->addChild(s);
        return s;
    }
    // A slicer of the family that may spin (or not), whatever the draw.
    CuttingSprite* makeWithSpin(CUTTYPE type, bool spin) {
        CuttingSprite* s = make(type);
        s->openSpin(spin);
        return s;
    }
    // The picture is identified by the left edge of its texture rectangle: the cells are 180 wide
    // and start at 0, 180, 360 and 540.
    float cellX(const CuttingSprite* s) const { return s->_slicerSprite->getTextureRect().origin.x; }
    eng::Scene* scene = nullptr;
};

TEST_F(Slicer, AFreshSlicerHasAKindOfItsFamilyAndTheMatchingRotation) {
    std::set<int> straight, corner;
    for (int seed = 0; seed < 40; ++seed) {
        // Fixed seeds make the draws repeatable; the forty together have to produce both straight
        // kinds and all four corner kinds.
        eng::seedRandom(static_cast<uint64_t>(seed));
        CuttingSprite* s = make(CUT_STRAIGHT);
        ASSERT_NE(s, nullptr);
        straight.insert(s->_cutKind);
        EXPECT_FLOAT_EQ(s->getRotation(), s->_cutKind == KIND_HORIZONTAL ? 0 : 90);
        CuttingSprite* c = make(CUT_ACROSS);
        corner.insert(c->_cutKind);
        // The corner kinds count down as the angle goes up: 3 stands at 90 degrees, 2 at 180, 1 at
        // 270 and 0 at 360.
        EXPECT_FLOAT_EQ(c->getRotation(), static_cast<float>((4 - c->_cutKind) * 90));
    }
    EXPECT_EQ(straight, (std::set<int>{4, 5}));
    EXPECT_EQ(corner, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Slicer, AStoredSelectionOutsideTheListShowsTheFreeSlicerRatherThanNothing) {
    // One value lies past the end of the list and one below zero, so both bounds are tried.
    for (int stored : {99, -3}) {
        GameDateManager::getInstance()->setSelectedSlicer(stored);
        CuttingSprite* s = make(CUT_ACROSS);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->_slicerSprite, nullptr) << stored;
        EXPECT_EQ(s->_slicerId, 0) << stored;
    }
}

TEST_F(Slicer, ItRestsAtHomeOverThePicture) {
    CuttingSprite* s = make(CUT_ACROSS);
    const eng::Size vs = director()->getVisibleSize();
    EXPECT_EQ(s->getPosition(), director()->getVisibleOrigin() + Vec2(0.5f * vs.width, 0.125f * vs.height));
    EXPECT_EQ(s->getLocalZOrder(), 1000);
    ASSERT_NE(s->_slicerSprite, nullptr);
    EXPECT_FLOAT_EQ(s->_slicerSprite->getScale(), 0.55f);
    EXPECT_EQ(s->_slicerSprite->getContentSize(), eng::Size(180, 180));
    EXPECT_EQ(s->_spinSprite->getOpacity(), 150);
    EXPECT_FALSE(s->_quickCut);
    EXPECT_EQ(s->_quickColor, eng::Color3B(100, 200, 50));
}

TEST_F(Slicer, ThePictureCellFollowsTheFamilyAndTheSpin) {
    struct Case {
        CUTTYPE type;
        bool spin;
        GAME_MODE mode;
        float cell;
    };
    // A corner slicer starts at 360 and a spinning one adds 180, but not in Just three: there a
    // spinning corner slicer gives 360 instead of 540.
    const Case cases[] = {
        {CUT_STRAIGHT, false, MODE_CLASSIC, 0},    {CUT_STRAIGHT, true, MODE_CLASSIC, 180},
        {CUT_ACROSS, false, MODE_CLASSIC, 360},    {CUT_ACROSS, true, MODE_CLASSIC, 540},
        {CUT_STRAIGHT, true, MODE_JUST_THREE, 0},  {CUT_ACROSS, true, MODE_JUST_THREE, 360},
    };
    for (const Case& c : cases) {
        GameDateManager::getInstance()->_curScreen = c.mode;
        CuttingSprite* s = make(c.type);
        s->openSpin(c.spin);
        // The cell is picked again here because openSpin has just replaced the spin state the
        // slicer was created with.
        s->settingSkin(c.type);
        EXPECT_FLOAT_EQ(cellX(s), c.cell) << "family " << c.type << " spin " << c.spin << " mode " << c.mode;
    }
}

TEST_F(Slicer, InJustThreeASpinnableSlicerShowsThePlainCellWhileTheIndicatorTurns) {
    GameDateManager::getInstance()->_curScreen = MODE_JUST_THREE;
    CuttingSprite* s = makeWithSpin(CUT_ACROSS, true);
    s->settingSkin(CUT_ACROSS);
    EXPECT_FLOAT_EQ(cellX(s), 360);
    EXPECT_TRUE(s->_spinSprite->isVisible());
    const float before = s->_spinSprite->getRotation();
    runSeconds(0.5f);
    EXPECT_NE(s->_spinSprite->getRotation(), before);
}

TEST_F(Slicer, SpinningIsAnnouncedAndTheIndicatorShowsOnlyWhileAllowed) {
    CuttingSprite* s = make(CUT_STRAIGHT);
    testing_support::LogCapture log;
    s->openSpin(true);
    EXPECT_TRUE(log.contains("--->_canSpin = true"));
    EXPECT_TRUE(s->_canSpin);
    EXPECT_TRUE(s->_spinSprite->isVisible());
    // Exactly one action, even if the indicator was already turning after creation: openSpin(true)
    // must not stack a second one.
    EXPECT_EQ(s->_spinSprite->getNumberOfRunningActions(), 1u);
    s->openSpin(false);
    EXPECT_TRUE(log.contains("--->_canSpin = false"));
    EXPECT_FALSE(s->_spinSprite->isVisible());
    EXPECT_EQ(s->_spinSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Slicer, FourTapsBringACornerSlicerBackAndTwoAStraightOne) {
    for (CUTTYPE type : {CUT_ACROSS, CUT_STRAIGHT}) {
        CuttingSprite* s = makeWithSpin(type, true);
        const int first = s->_cutKind;
        // A corner slicer starting at 0 goes 3, 2, 1 and back to 0, and a straight one swaps 4 and
        // 5. The kinds seen must equal the turns in number, so none comes up twice on the way.
        const int turns = type == CUT_ACROSS ? 4 : 2;
        std::set<int> seen;
        for (int i = 0; i < turns; ++i) {
            s->clickSpin();
            runSeconds(0.25f);
            seen.insert(s->_cutKind);
            // The picture turned with the kind (a straight bar looks the same upside down).
            const float period = type == CUT_ACROSS ? 360.0f : 180.0f;
            // The node's angle may run past a full turn while rotationForKind gives a fixed one,
            // so both are reduced. Kind 0 at 360 turned once stands at 450, and 450 mod 360 = 90
            // is the angle of kind 3.
            EXPECT_NEAR(std::fmod(s->getRotation(), period), std::fmod(CuttingSprite::rotationForKind(s->_cutKind), period), 1e-3);
        }
        EXPECT_EQ(s->_cutKind, first);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(turns));
    }
}

TEST_F(Slicer, AQuarterTurnClockwiseGivesTheNextKind) {
    // A clockwise quarter adds 90 degrees. With a corner's angle at (4 - kind) × 90 this lowers
    // the kind by one, and 0 wraps to 3.
    const std::pair<int, int> cases[] = {{0, 3}, {3, 2}, {2, 1}, {1, 0}, {4, 5}, {5, 4}};
    for (const auto& [from, to] : cases) EXPECT_EQ(CuttingSprite::kindAfterQuarterTurn(from), to);
}

TEST_F(Slicer, ATapDuringATurnChangesNothing) {
    CuttingSprite* s = makeWithSpin(CUT_ACROSS, true);
    s->clickSpin();
    // The kind has already switched here, before the picture has turned. The tap 0.1 s later must
    // neither switch it again nor add to the angle in which the turn ends.
    const int kind = s->_cutKind;
    runSeconds(0.1f);
    s->clickSpin();
    EXPECT_EQ(s->_cutKind, kind);
    runSeconds(0.2f);
    EXPECT_NEAR(std::fmod(s->getRotation(), 360.0f), std::fmod(CuttingSprite::rotationForKind(kind), 360.0f), 1e-3);
}

TEST_F(Slicer, ReArmingGivesAnyKindWithItsCellAndRotation) {
    CuttingSprite* s = make(CUT_ACROSS);
    std::set<int> kinds;
    const Vec2 home(375, 200);
    for (int i = 0; i < 60; ++i) {
        // Hidden and faded on each pass, so that the checks below show cuttingType restoring both.
        s->setVisible(false);
        s->_slicerSprite->setOpacity(150);
        s->cuttingType(home);
        kinds.insert(s->_cutKind);
        EXPECT_EQ(s->getPosition(), home);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->_slicerSprite->getOpacity(), 255);
        EXPECT_FLOAT_EQ(s->getRotation(), CuttingSprite::rotationForKind(s->_cutKind));
        // The expected cell comes from the present kind, since re-arming may move a slicer made as
        // a corner one into the straight family.
        EXPECT_FLOAT_EQ(cellX(s), CuttingSprite::cellXFor(isStraightKind(s->_cutKind), s->_canSpin));
    }
    // If the six kinds are equally likely, the chance that sixty draws miss one is about 1 in
    // 10,000.
    EXPECT_EQ(kinds.size(), 6u);
}

TEST_F(Slicer, ShowingItAgainKeepsItsKind) {
    CuttingSprite* s = make(CUT_STRAIGHT);
    const int kind = s->_cutKind;
    s->setVisible(false);
    s->_slicerSprite->setOpacity(150);
    s->justCuttingType(Vec2(10, 20));
    EXPECT_EQ(s->_cutKind, kind);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->_slicerSprite->getOpacity(), 255);
    EXPECT_EQ(s->getPosition(), Vec2(10, 20));
}

// ---- the progress strip ------------------------------------------------------------------------

class Strip : public Slicer {
protected:
    void SetUp() override {
        Slicer::SetUp();
        strip = ProgressStrip::create();
        ASSERT_NE(strip, nullptr);
        scene->addChild(strip);
    }
    // The drawn length is the content width times the x scale, so neither value alone tells how
    // far the strip has grown.
    float length() const { return strip->getContentSize().width * strip->getScaleX(); }
    // The board's width at ratio 0.43: 2 × 0.43 × 750 = 645.
    float full() const { return 2 * 0.43f * director()->getVisibleSize().width; }
    ProgressStrip* strip = nullptr;
};

TEST_F(Strip, ItStartsEmptyTwentyThreePointsHighAboveTheBoard) {
    EXPECT_EQ(length(), 0);
    EXPECT_NEAR(strip->getContentSize().height * strip->getScaleY(), 23, 1e-4);
    const eng::Size vs = director()->getVisibleSize();
    // 750 × 0.07 = 52.5 is the board's left edge. With the anchor on its left end, the strip grows
    // to the right from there.
    EXPECT_NEAR(strip->getPositionX(), vs.width * (0.5f - 0.43f), 1e-3);
    EXPECT_NEAR(strip->getPositionY(), director()->getVisibleOrigin().y + vs.height * 0.5f + vs.width * 0.5f, 1e-3);
    EXPECT_EQ(strip->getAnchorPoint(), Vec2(0, 0.5f));
}

TEST_F(Strip, ItNeverShrinksWithinALevel) {
    testing_support::LogCapture log;
    strip->setCurPerent(0.2f);
    runSeconds(0.3f);
    // The share is doubled, as half the area completes a level: 0.2 becomes 0.4, which is 258 of
    // 645.
    EXPECT_NEAR(length(), 0.4f * full(), 1e-2);
    strip->setCurPerent(0.1f);
    // 0.1 doubles to 0.2, below the 0.4 already reached, so no growth starts. The call is still
    // logged, with the share as passed.
    EXPECT_EQ(strip->getNumberOfRunningActions(), 0u);
    runSeconds(0.3f);
    EXPECT_NEAR(length(), 0.4f * full(), 1e-2);
    EXPECT_FLOAT_EQ(strip->_percent, 0.4f);
    EXPECT_TRUE(log.contains("setCurPerent---->percent 0.100000"));
}

TEST_F(Strip, HalfTheAreaOrMoreFillsIt) {
    strip->setCurPerent(0.5f);
    runSeconds(0.3f);
    EXPECT_NEAR(length(), full(), 1e-2);
    strip->setCurPerent(0.7f);
    EXPECT_EQ(strip->getNumberOfRunningActions(), 1u);  // 1.4 is above 1: the call still acts
    runSeconds(0.3f);
    EXPECT_NEAR(length(), full(), 1e-2);
    // The percent is stored uncapped; the limit applies to the drawn length.
    EXPECT_FLOAT_EQ(strip->_percent, 1.4f);
}

TEST_F(Strip, ARestartEmptiesItAndItGrowsAgainFromZero) {
    strip->setCurPerent(0.3f);
    runSeconds(0.3f);
    testing_support::LogCapture log;
    strip->restart();
    EXPECT_TRUE(log.contains("---->  restart"));
    EXPECT_EQ(length(), 0);
    // 0.05 doubles to 0.1, well below the 0.6 reached before. It is accepted because restart
    // cleared the percent along with the length, and the strip ends at 64.5.
    strip->setCurPerent(0.05f);
    runSeconds(0.3f);
    EXPECT_NEAR(length(), 0.1f * full(), 1e-2);
}

TEST_F(Strip, ARestartDuringAGrowthLeavesItEmpty) {
    strip->setCurPerent(0.3f);
    // Three frames leave the growth unfinished. Emptying the strip is not enough then: an action
    // left running would carry it on towards 0.6 of the full length.
    runFrames(3);
    strip->restart();
    runSeconds(0.3f);
    EXPECT_EQ(length(), 0);
}

TEST_F(Strip, TheHeadTheDotsFlyToIsCappedAtTheFullLength) {
    // This sets the head apart from the drawn strip: 0.1 gives 0.2 × 645 = 129, while 0.6 would
    // give 774 and is held at 645.
    strip->setProWidth(0.1f);
    EXPECT_NEAR(strip->getProWidth(), 0.2f * full(), 1e-3);
    strip->setProWidth(0.6f);
    EXPECT_NEAR(strip->getProWidth(), full(), 1e-3);
    EXPECT_EQ(length(), 0);  // nothing drawn
    strip->restart();
    EXPECT_NEAR(strip->getProWidth(), full(), 1e-3);  // kept
}

} // namespace
