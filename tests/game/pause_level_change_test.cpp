// A pause in the middle of a level change, in every mode: while the board zooms and the walls
// are rebuilt the game holds its balls still, and a pause and resume at any moment of it
// (the pause button and the overlay's resume, or the back key twice) must leave them so: each
// ball stays still and inside the board until the change itself launches it again.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "game/data/GameDateManager.h"
#include "game/field/CutKinds.h"
#include "game/modes/JustThreeScene.h"
#include "game/common/ScreenRoutes.h"
#include "tests/support/PlayModeFixture.h"

using eng::Vec2;
using testing_support::kBackKey;

namespace {


enum class Way { ButtonThenResume, BackKeyTwice };

struct PauseCase {
    GAME_MODE mode;
    float at;  // seconds after the level's last cut ended
    Way way;
};

std::string modeName(GAME_MODE m) {
    switch (m) {
    case MODE_CLASSIC: return "classic";
    case MODE_TEN_SECOND: return "tenSecond";
    case MODE_JUST_THREE: return "justThree";
    case MODE_TRIO: return "trio";
    default: return "other";
    }
}

std::string caseName(const PauseCase& c) {
    return modeName(c.mode) + "At" + std::to_string(static_cast<int>(std::lround(c.at * 1000))) + "ms" +
           (c.way == Way::ButtonThenResume ? "ButtonThenResume" : "BackKeyTwice");
}

void PrintTo(const PauseCase& c, std::ostream* os) { *os << caseName(c); }

class PauseDuringLevelChange : public testing_support::PlayModeFixture,
                               public ::testing::WithParamInterface<PauseCase> {
protected:
    ClassicGame* playedMode() const override {
        return dynamic_cast<ClassicGame*>(GameDateManager::getInstance()->getGameScene());
    }

    bool start() {
        GameDateManager::getInstance()->firstGame(false);
        eng::Scene* scene = createModeScene(GetParam().mode);
        if (!scene) return false;
        director()->runWithScene(scene);
        runSeconds(0.6f);
        return playedMode() != nullptr;
    }

    // The level-1 board: every piece is zoomed up to it, so no ball is ever outside it.
    eng::Rect fullBoard() const {
        const eng::Size visible = director()->getVisibleSize();
        const float side = 2 * playedMode()->_boardRatio * visible.width;
        const Vec2 centre = director()->getVisibleOrigin() + Vec2(visible.width, visible.height) * 0.5f;
        return eng::Rect(centre.x - side / 2, centre.y - side / 2, side, side);
    }

    // A horizontal cut that takes 60 % of the board from below, the balls resting at the top:
    // enough to complete level 1 in every mode.
    void finishTheLevel() {
        ClassicGame* game = playedMode();
        const eng::Rect b = board();
        // The balls run to and fro along the top, far from the cut, so each has a velocity of
        // its own when the level ends.
        for (std::size_t i = 0; i < game->_balls.size(); ++i) {
            holdStill(game->_balls[i], {b.getMinX() + 40 + 60.0f * static_cast<float>(i), b.getMaxY() - 40});
            game->_balls[i]->getPhysicsBody()->setVelocity({250, 0});
        }
        CuttingSprite* slicer = game->_slicer;
        Vec2 home = game->_slicerHome;
        if (auto* three = dynamic_cast<JustThreeScene*>(game)) {
            slicer = three->_slicers.at(0).slicer;
            home = three->_slicerHomes.at(0);
        }
        slicer->_cutKind = KIND_HORIZONTAL;
        slicer->setRotation(CuttingSprite::rotationForKind(KIND_HORIZONTAL));
        const Vec2 drop(b.getMidX(), b.getMinY() + 0.6f * b.size.height);
        releaseSlicer(slicer, drop, carrySlicer(slicer, home, drop));
        ASSERT_TRUE(runUntilCutEnds());
        ASSERT_EQ(GameDateManager::getInstance()->_level, 1);
    }

    void pauseAndResume() {
        const Vec2 mark = playedMode()->_pauseMark->getPosition();
        if (GetParam().way == Way::ButtonThenResume) {
            touchDown(mark);
            runFrames(1);
            touchUp(mark);
        } else {
            keyReleased(kBackKey);
        }
        runFrames(1);
        ASSERT_NE(playedMode()->getChildByTag(TAG_PAUSE_OVERLAY), nullptr) << "the game did not pause";
        runSeconds(0.5f);
        // The overlay's resume button and the back key both end in the overlay's resume.
        keyReleased(kBackKey);
        runFrames(1);
        ASSERT_EQ(playedMode()->getChildByTag(TAG_PAUSE_OVERLAY), nullptr) << "the game did not resume";
    }

    // Every ball is still and inside the board; what is wrong otherwise.
    std::string ballsStillInside() const {
        const eng::Rect box = fullBoard();
        for (Ball* ball : playedMode()->_balls) {
            const Vec2 p = ball->getPosition(), v = ball->getPhysicsBody()->getVelocity();
            if (!box.containsPoint(p))
                return "a ball is off the board at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            if (v != Vec2::ZERO)
                return "a ball moves at (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ") before the relaunch";
        }
        return "";
    }
};

TEST_P(PauseDuringLevelChange, EveryBallStaysStillOnTheBoardUntilTheRelaunch) {
    ASSERT_TRUE(start());
    finishTheLevel();
    runSeconds(GetParam().at);
    ASSERT_FALSE(playedMode()->_nextFlag) << "the level change is over already";
    pauseAndResume();
    // The level change ends by launching the balls and readying the slicer, in one frame.
    int frames = 0;
    for (; frames < 6 * 60 && !playedMode()->_nextFlag; ++frames) {
        const std::string fault = ballsStillInside();
        ASSERT_EQ(fault, "") << "after " << frames << " frames of the resumed level change";
        runFrames(1);
    }
    ASSERT_TRUE(playedMode()->_nextFlag) << "the level change never ended";
    EXPECT_EQ(GameDateManager::getInstance()->_level, 2);
    for (Ball* ball : playedMode()->_balls) {
        EXPECT_TRUE(fullBoard().containsPoint(ball->getPosition()));
        EXPECT_NE(ball->getPhysicsBody()->getVelocity(), Vec2::ZERO) << "the relaunch launched every ball";
    }
}

std::vector<PauseCase> allCases() {
    std::vector<PauseCase> cases;
    // While the dots run, during the zoom, after it and just before the relaunch.
    for (GAME_MODE mode : {MODE_CLASSIC, MODE_TEN_SECOND, MODE_JUST_THREE, MODE_TRIO})
        for (float at : {0.1f, 0.9f, 1.5f, 2.1f})
            for (Way way : {Way::ButtonThenResume, Way::BackKeyTwice}) cases.push_back({mode, at, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, PauseDuringLevelChange, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return caseName(info.param); });

} // namespace
