#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FixedStep.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/support/ClassicFixture.h"

namespace {

using testing_support::ClassicFixture;

class ClassicDisplayRate : public ClassicFixture {
protected:
    // The ball's position after each whole second of three seconds of real time, with the game
    // driven by the window's clock from a display refreshing `hz` times a second. The ball
    // starts at the same place with the same velocity every time.
    std::vector<eng::Vec2> pathAt(int hz) {
        holdBallAt({375, 667});
        ball()->getPhysicsBody()->setVelocity({230, 170});
        eng::FixedStepClock clock([&](float dt, bool draw) { director()->mainLoop(dt, draw); });
        std::vector<eng::Vec2> path;
        double now = 50;
        clock.displayFrame(now);
        for (int frame = 1; frame <= 3 * hz; ++frame) {
            clock.displayFrame(now + static_cast<double>(frame) / hz);
            if (frame % hz == 0) path.push_back(ball()->getPosition());
        }
        return path;
    }
};

TEST_F(ClassicDisplayRate, TheBallCoversTheSamePathPerSecondAt144HzAsAt60Hz) {
    ASSERT_NE(startGame(), nullptr);
    std::vector<eng::Vec2> at60 = pathAt(60);
    std::vector<eng::Vec2> at144 = pathAt(144);
    ASSERT_EQ(at60.size(), 3u);
    ASSERT_EQ(at144.size(), 3u);
    for (std::size_t s = 0; s < at60.size(); ++s) {
        EXPECT_NEAR(at144[s].x, at60[s].x, 1.0) << "after " << s + 1 << " s";
        EXPECT_NEAR(at144[s].y, at60[s].y, 1.0) << "after " << s + 1 << " s";
    }
}

} // namespace
