// The goal of every mode, pinned from both sides through a real cut: a share just under the
// level's goal lets the level go on, the goal itself completes it. Ten-second asks for more on
// its later levels. The goals live in the modes' table; this table is the rule they must keep.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/common/ScreenRoutes.h"
#include "game/data/GameDateManager.h"
#include "game/field/CutKinds.h"
#include "game/modes/JustThreeScene.h"
#include "tests/support/PlayModeFixture.h"

namespace {

struct GoalCase {
    GAME_MODE mode;
    int level;
    double share;  // of the level's area cut away from the bottom
    bool completes;
};

void PrintTo(const GoalCase& c, std::ostream* os) {
    *os << gameModeName(c.mode) << " level " << c.level << ", " << c.share << (c.completes ? " completes" : " goes on");
}

class LevelGoal : public testing_support::PlayModeFixture, public ::testing::WithParamInterface<GoalCase> {
protected:
    ClassicGame* playedMode() const override { return _game; }

    void start(GAME_MODE mode) {
        eng::Scene* scene = createModeScene(mode);
        ASSERT_NE(scene, nullptr);
        director()->runWithScene(scene);
        runSeconds(0.6f);
        for (eng::Node* child : scene->getChildren())
            if (auto* game = dynamic_cast<ClassicGame*>(child)) _game = game;
        ASSERT_NE(_game, nullptr);
    }

    // Every ball held at the board's top, one horizontal slicer dropped at the share's height.
    void cutShareFromBottom(double share) {
        const eng::Rect b = board();
        const eng::Vec2 tops[] = {{b.getMinX() + 40, b.getMaxY() - 40}, {b.getMidX(), b.getMaxY() - 40}, {b.getMaxX() - 40, b.getMaxY() - 40}};
        for (std::size_t i = 0; i < _game->_balls.size(); ++i) holdStill(_game->_balls[i], tops[i % 3]);
        CuttingSprite* slicer = _game->_slicer;
        eng::Vec2 home = _game->_slicerHome;
        if (auto* justThree = dynamic_cast<JustThreeScene*>(_game)) {
            slicer = justThree->_slicers.front().slicer;
            home = justThree->_slicerHomes.front();
        }
        slicer->_cutKind = KIND_HORIZONTAL;
        slicer->setRotation(CuttingSprite::rotationForKind(KIND_HORIZONTAL));
        // Worked out in double precision, so the goal's share lands on its exact line.
        const eng::Vec2 at(b.getMidX(), static_cast<float>(b.getMinY() + share * b.size.height));
        releaseSlicer(slicer, at, carrySlicer(slicer, home, at));
        ASSERT_TRUE(runUntilCutEnds());
    }

    ClassicGame* _game = nullptr;
};

TEST_P(LevelGoal, JustUnderTheGoalGoesOnAndTheGoalCompletes) {
    const GoalCase c = GetParam();
    start(c.mode);
    GameDateManager* store = GameDateManager::getInstance();
    store->_level = c.level;
    cutShareFromBottom(c.share);
    runSeconds(3);  // the strip, the dots, the zoom and the new level's start
    EXPECT_EQ(store->_level, c.completes ? c.level + 1 : c.level);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, LevelGoal,
    ::testing::Values(GoalCase{MODE_CLASSIC, 1, 0.49, false}, GoalCase{MODE_CLASSIC, 1, 0.5, true},
                      GoalCase{MODE_TEN_SECOND, 1, 0.49, false}, GoalCase{MODE_TEN_SECOND, 2, 0.5, true},
                      GoalCase{MODE_TEN_SECOND, 3, 0.54, false}, GoalCase{MODE_TEN_SECOND, 3, 0.55, true},
                      GoalCase{MODE_TEN_SECOND, 7, 0.54, false},
                      GoalCase{MODE_JUST_THREE, 1, 0.49, false}, GoalCase{MODE_JUST_THREE, 1, 0.5, true},
                      GoalCase{MODE_TRIO, 1, 0.44, false}, GoalCase{MODE_TRIO, 1, 0.45, true}));

} // namespace
