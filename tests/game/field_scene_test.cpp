// The play scene itself: what init sets up (store, HUD, board, level 1), the back key and the
// pause button (balls and engine stopped, one overlay, resumed by the back key), the play
// clock's 50th tick, and the drop that is settled off the board's rows and columns.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"
#include "tests/support/PlayFieldFixture.h"

using eng::Vec2;
using testing_support::BarePlayField;
using testing_support::kBackKey;

namespace {

// Drives the play scene through the fixture and checks its fields directly. What init takes from
// the store singleton, such as the coins, the first-game flag and the screen ratio, is written
// there before the scene is created. Input then goes in through the engine or straight to the
// scene's handlers, with frames or seconds run where the result depends on the loop. The pause
// tests add one launched ball, so that a stop shows in its body's velocity and in the copy kept
// for the resume.
constexpr const char* kButton = "sounds/button.wav";

class PlayScene : public testing_support::PlayFieldFixture {
protected:
    GameDateManager* store() const { return GameDateManager::getInstance(); }
    static Vec2 centre() {
        const eng::Size vs = eng::Director::getInstance()->getVisibleSize();
        return eng::Director::getInstance()->getVisibleOrigin() + Vec2(vs.width / 2, vs.height / 2);
    }
};

TEST_F(PlayScene, InitRegistersWithTheStoreAndStartsLevelOne) {
    // The store is dirtied first: level 7 and two raised flags can read 1 and false below only if
    // starting the scene resets them.
    store()->_level = 7;
    store()->_interstitialDue = true;
    store()->_backFromShop = true;
    BarePlayField* field = startScene<BarePlayField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(store()->_level, 1);
    EXPECT_EQ(store()->getGameScene(), field);
    EXPECT_FALSE(store()->_interstitialDue);
    EXPECT_FALSE(store()->_backFromShop);
    ASSERT_NE(field->_levelLabel, nullptr);
    EXPECT_EQ(field->_levelLabel->getString(), "1");
    EXPECT_EQ(field->_outlineList.size(), 1u);
    EXPECT_EQ(field->_levelColor3, eng::Color3B(238, 203, 79));
}

TEST_F(PlayScene, TheLevelOneBoardIsTheSquareOfTheBoardRatio) {
    BarePlayField* field = startScene<BarePlayField>();
    ASSERT_NE(field, nullptr);
    const float w = eng::Director::getInstance()->getVisibleSize().width;
    // The board reaches the ratio times the width to both sides of its centre: 2 × 0.43 × 750 =
    // 645, which makes the area 645 × 645 = 416025.
    const float side = 2 * field->_boardRatio * w;
    EXPECT_FLOAT_EQ(field->_boardRatio, 0.43f);  // 750 × 1334 is a tall screen
    ASSERT_EQ(field->_outline.size(), 4u);
    EXPECT_NEAR(field->_outline[1]._point.x - field->_outline[0]._point.x, side, 1e-3);
    EXPECT_NEAR(field->_levelStartArea, side * side, 1.0);
    EXPECT_NEAR(field->getArea(), side * side, 1.0);
}

TEST_F(PlayScene, TheLivesLabelShowsFiveWhileTheFirstGameIsPendingElseThree) {
    ASSERT_TRUE(store()->getFirstGame());  // a first launch
    BarePlayField* first = startScene<BarePlayField>();
    ASSERT_NE(first->_livesLabel, nullptr);
    EXPECT_EQ(first->_livesLabel->getString(), "5");

    // The flag is read while a scene is being created, so it is cleared before the second create.
    // That scene is never run: its label is filled by the time create returns.
    store()->firstGame(false);
    BarePlayField* later = BarePlayField::create();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->_livesLabel->getString(), "3");
}

TEST_F(PlayScene, TheCoinLabelShowsTheStoredCoinsLeftOfTheCoin) {
    store()->setCoin(120);
    BarePlayField* field = startScene<BarePlayField>();
    ASSERT_NE(field->_coinLabel, nullptr);
    EXPECT_EQ(field->_coins, 120);
    EXPECT_EQ(field->_coinLabel->getString(), "120");
    EXPECT_LT(field->_coinLabel->getPositionX(), eng::Director::getInstance()->getVisibleSize().width);
}

TEST_F(PlayScene, ASceneThatIsGoneIsNoLongerTheStoresScene) {
    {
        // The scene gets no parent, so the autorelease pool alone keeps it alive. The store must
        // not retain it, or it would outlive the frame below; the pointer is not to be used after
        // that.
        BarePlayField* field = BarePlayField::create();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(store()->getGameScene(), field);
    }
    runFrames(1);  // the autorelease pool frees it
    EXPECT_EQ(store()->getGameScene(), nullptr);
}

TEST_F(PlayScene, TheBoardRatioFollowsTheScreenRatio) {
    const std::pair<float, float> cases[] = {{1.33f, 0.36f}, {1.5f, 0.39f}, {1.78f, 0.43f}};
    for (const auto& [screen, board] : cases) {
        // Just the stored ratio changes, not the visible width. At 750 wide, the board and the
        // full strip both measure 540 for 0.36, 585 for 0.39 and 645 for 0.43.
        store()->_screenRatio = screen;
        BarePlayField* field = BarePlayField::create();
        ASSERT_NE(field, nullptr);
        EXPECT_FLOAT_EQ(field->_boardRatio, board) << "screen ratio " << screen;
        const float w = eng::Director::getInstance()->getVisibleSize().width;
        EXPECT_NEAR(field->_boardCorners[1].x - field->_boardCorners[0].x, 2 * board * w, 1e-3);
        EXPECT_NEAR(field->_progressStrip->fullLength(), 2 * board * w, 1e-3);
    }
}

// A play field that counts the touches it is offered.
class TouchCountingField : public BarePlayField {
public:
    // Repeats the two-step creation so that a TouchCountingField is built and returned. If init
    // fails, the object has not reached the autorelease pool and is deleted here.
    static TouchCountingField* create() {
        auto* f = new TouchCountingField();
        if (f->init()) {
            f->autorelease();
            return f;
        }
        delete f;
        return nullptr;
    }
    bool onTouchBegan(eng::Touch*, eng::Event*) override {
        ++began;
        return true;
    }
    void onTouchEnded(eng::Touch*, eng::Event*) override { ++ended; }
    int began = 0, ended = 0;
};

TEST_F(PlayScene, TouchesArriveOnceAndStopWhenTheSceneIsLeft) {
    TouchCountingField* field = startScene<TouchCountingField>();
    ASSERT_NE(field, nullptr);
    field->openTouch();  // the menu's wiring on top of the layer's own: still one listener
    // A second listener left behind by openTouch would make both counts 2.
    tap(centre());
    EXPECT_EQ(field->began, 1);
    EXPECT_EQ(field->ended, 1);

    // Called by hand, without replacing the scene: the count stays at 1 because the exit itself
    // stops the touches.
    field->onExit();
    tap(centre());
    EXPECT_EQ(field->began, 1);
    field->onEnter();  // balance the exit for the fixture's clean-up
}

// ---- pausing ------------------------------------------------------------------------------------

class Pausing : public PlayScene {
protected:
    void SetUp() override {
        PlayScene::SetUp();
        field = startScene<BarePlayField>();
        ASSERT_NE(field, nullptr);
        field->addBallToLayer(centre());
        ASSERT_EQ(field->_balls.size(), 1u);
        // Read after the ball is added and before anything pauses it, since the tests compare both
        // the saved and the restored velocity with it.
        launch = field->_balls[0]->getPhysicsBody()->getVelocity();
        clearSounds();
    }
    // Reads the physics body, not the ball's _velocity: during a pause the body is at zero while
    // _velocity holds the launch value.
    Vec2 ballVelocity() const { return field->_balls[0]->getPhysicsBody()->getVelocity(); }
    BarePlayField* field = nullptr;
    Vec2 launch;
};

TEST_F(Pausing, TheBackKeyStopsTheBallsAndTheEngineAsThePauseButtonDoes) {
    keyReleased(kBackKey);
    runFrames(1);
    EXPECT_EQ(timesPlayed(kButton), 1);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(ballVelocity(), Vec2::ZERO);
    EXPECT_EQ(field->_balls[0]->_velocity, launch);
    EXPECT_NE(field->getChildByTag(TAG_PAUSE_OVERLAY), nullptr);

    // Nothing moves while paused.
    const Vec2 at = field->_balls[0]->getPosition();
    runFrames(30);
    EXPECT_EQ(field->_balls[0]->getPosition(), at);
}

TEST_F(Pausing, TheBackKeyOverThePauseResumesInsteadOfOpeningASecondOverlay) {
    keyReleased(kBackKey);
    runFrames(1);
    // The same key now finds the overlay and takes the resume path, so keys have to get through
    // while the director is paused.
    keyReleased(kBackKey);
    runFrames(1);
    EXPECT_EQ(timesPlayed(kButton), 2);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(field->getChildByTag(TAG_PAUSE_OVERLAY), nullptr);
    EXPECT_EQ(ballVelocity(), launch);
}

TEST_F(Pausing, TheBackKeyOverTheExtraLifeOfferOnlyPlaysTheButton) {
    // The first TAG_EXTRA_LIFE is the z-order, the second the tag that marks the offer. An empty
    // node is enough, as its presence is what blocks the pause.
    field->addChild(eng::Node::create(), TAG_EXTRA_LIFE, TAG_EXTRA_LIFE);
    field->onKeyDown();
    EXPECT_EQ(timesPlayed(kButton), 1);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(field->getChildByTag(TAG_PAUSE_OVERLAY), nullptr);
    EXPECT_EQ(ballVelocity(), launch);
}

TEST_F(Pausing, ThePauseButtonAddsTheMenusOverlayOnceAndKeepsTheBallsVelocity) {
    int made = 0;
    field->makeOverlay = [&made]() -> eng::Node* {
        ++made;
        return eng::Node::create();
    };
    field->pauseCall();
    field->pauseCall();  // a second press while paused changes nothing
    EXPECT_EQ(made, 1);
    EXPECT_EQ(timesPlayed(kButton), 2);
    EXPECT_TRUE(director()->isPaused());
    // The second press finds the body already at zero. Saving the velocity again would overwrite
    // the launch value, and the resume below would leave the ball standing.
    EXPECT_EQ(field->_balls[0]->_velocity, launch);

    field->resumeFromPause();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(ballVelocity(), launch);
    EXPECT_EQ(field->getChildByTag(TAG_PAUSE_OVERLAY), nullptr);
}

TEST_F(Pausing, TheBackKeyOverTheMenusOverlayCallsItsResume) {
    eng::Node* overlay = nullptr;
    field->makeOverlay = [&overlay]() { return overlay = eng::Node::create(); };
    eng::Node* resumed = nullptr;
    field->resumeOverlay = [&resumed, this](eng::Node* o) {
        resumed = o;
        // The hook receives the overlay and does the resuming itself.
        field->resumeFromPause();
    };
    field->onKeyDown();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(field->getChildByTag(TAG_PAUSE_OVERLAY), overlay);
    EXPECT_EQ(overlay->getLocalZOrder(), TAG_PAUSE_OVERLAY);
    field->onKeyDown();
    // Just the addresses are compared, because the resume may already have freed the overlay.
    EXPECT_EQ(resumed, overlay);
    EXPECT_FALSE(director()->isPaused());
}

// ---- the play clock ---------------------------------------------------------------------------

TEST_F(PlayScene, TheInterstitialIsDueAtTheClocksFiftiethTickAndNotBefore) {
    BarePlayField* field = startScene<BarePlayField>();
    // The count runs one behind the elapsed seconds: 50.9 s gives 49, and the 0.2 s added below
    // passes 51 s, where it becomes 50 and the flag is raised.
    runSeconds(50.9f);
    EXPECT_EQ(field->_clock, 49);
    EXPECT_FALSE(store()->_interstitialDue);
    runSeconds(0.2f);
    EXPECT_EQ(field->_clock, 50);
    EXPECT_TRUE(store()->_interstitialDue);
    // The clock has stopped for good.
    runSeconds(5);
    EXPECT_EQ(field->_clock, 50);
}

// ---- the dropped slicer ------------------------------------------------------------------------

TEST_F(PlayScene, ADropOnACornersColumnIsMovedOffItAndStaysOnTheBoard) {
    BarePlayField* field = startScene<BarePlayField>();
    CuttingSprite* slicer = CuttingSprite::create(CUT_STRAIGHT);
    ASSERT_NE(slicer, nullptr);
    field->addChild(slicer);
    // The previous cut left a corner at x = 300: a drop straight above it.
    field->_outline = {VertexPoint({52.5f, 300}), VertexPoint({300, 300}), VertexPoint({300, 344}),
                       VertexPoint({697.5f, 344}), VertexPoint({697.5f, 989}), VertexPoint({52.5f, 989})};
    // The outline was assigned directly, so this has to run before the drop is settled, to bring
    // the edge data in line with the new corners.
    field->settingEdgeCenter();
    slicer->setPosition(Vec2(300, 600));
    // A vertical cut at exactly x = 300 would run along the edge from (300, 300) to (300, 344).
    // Moved to 300.01 the drop is still inside, hence true. Its y stays at 600, as the corners'
    // rows are 300, 344 and 989.
    EXPECT_TRUE(field->settleSlicerDrop(slicer));
    EXPECT_NEAR(slicer->getPositionX(), 300.01f, 1e-3);
    EXPECT_FLOAT_EQ(slicer->getPositionY(), 600);
}

TEST_F(PlayScene, ADropPushedOffTheBoardIsReportedOutside) {
    BarePlayField* field = startScene<BarePlayField>();
    CuttingSprite* slicer = CuttingSprite::create(CUT_ACROSS);
    field->addChild(slicer);
    // A hair inside the right edge counts as that edge's column: pushed right by the settling
    // it lands beyond the edge.
    field->_outline = {VertexPoint({0, 0}), VertexPoint({100, 0}), VertexPoint({100, 100}), VertexPoint({0, 100})};
    field->settingEdgeCenter();
    // nextafter gives the largest float below 100, about 99.99999. A push of 0.01 takes it to
    // about 100.01, past the edge at 100, so the result is false although the drop itself was
    // inside.
    slicer->setPosition(Vec2(std::nextafter(100.0f, 0.0f), 50));
    EXPECT_FALSE(field->settleSlicerDrop(slicer));
}

} // namespace
