// The rules the autoplayer and the fuzzer check on every dump: a table of boards and balls
// that break one rule each, the level's area that may only shrink, a ball that stays off the
// board, and the coins that fall only on a purchase.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "desktop/BoardInvariants.h"
#include "desktop/RunChecks.h"

using nlohmann::json;
using slicefield::BoardInvariants;

namespace {

// Counter-clockwise from the lower left with y upwards, area 10000; the closing edge back to the
// first corner is implied.
json square() { return json::array({{0, 0}, {100, 0}, {100, 100}, {0, 100}}); }

// The area is given apart from the outline, not worked out from it, so that a case can make the
// two disagree.
json playDump(json outline, double area, json balls = json::array(), int level = 1) {
    return {{"scene", "ClassicGame"}, {"level", level}, {"board", {{"outline", outline}, {"area", area}}}, {"balls", balls}};
}

// Moving unless told otherwise: a ball off the board counts as a fault only while it has a
// velocity, so the still case passes 0, 0.
json ball(double x, double y, double vx = 100, double vy = 50) {
    return {{"position", {x, y}}, {"velocity", {vx, vy}}, {"visible", true}};
}

TEST(BoardInvariants, EachBrokenRuleIsNamed) {
    struct Case {
        const char* what;
        json dump;
        const char* found;  // a part of the message, or "" when every rule holds
    };
    // The areas follow from the corners: the L is a 100 by 1 strip plus a 1 by 99 one, 199; the
    // slit encloses nothing, so the square keeps 10000; the two 50 by 50 pieces make 5000 and pass
    // through (50, 50) twice.
    const Case cases[] = {
        {"a square with a ball on it", playDump(square(), 10000, json::array({ball(50, 50)})), ""},
        {"clockwise", playDump(json::array({{0, 0}, {0, 100}, {100, 100}, {100, 0}}), 10000), "counter-clockwise"},
        {"a slanted edge", playDump(json::array({{0, 0}, {100, 0}, {100, 100}, {10, 90}}), 9500), "axis-parallel"},
        {"the strips disagree", playDump(square(), 9000), "disagree"},
        {"three corners", playDump(json::array({{0, 0}, {100, 0}, {100, 100}}), 5000), "corners"},
        {"a still ball off the board", playDump(square(), 10000, json::array({ball(150, 50, 0, 0)})), ""},
        {"an L, its step 1 point wide", playDump(json::array({{0, 0}, {100, 0}, {100, 100}, {99, 100}, {99, 1}, {0, 1}}), 199), ""},
        {"a slit of no width up from the bottom",
         playDump(json::array({{0, 0}, {40, 0}, {40, 60}, {40, 0}, {100, 0}, {100, 100}, {0, 100}}), 10000), "touches itself"},
        {"two pieces touching at a corner",
         playDump(json::array({{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 50}, {0, 50}}), 5000),
         "touches itself"},
    };
    for (const Case& c : cases) {
        // A new checker for each case, since it remembers the area of a level: with a shared one,
        // going from 9000 to 10000 in level 1 would be reported as growth.
        BoardInvariants check;
        const auto broken = check.check(c.dump);
        if (std::string(c.found).empty()) {
            EXPECT_TRUE(broken.empty()) << c.what << ": " << (broken.empty() ? "" : broken.front());
        } else {
            ASSERT_FALSE(broken.empty()) << c.what;
            // Only the first message is compared, so the order of the checks matters. The
            // three-cornered board also has a slanted closing edge, yet the corner count must be
            // reported first.
            EXPECT_NE(broken.front().find(c.found), std::string::npos) << c.what << ": " << broken.front();
        }
    }
}

TEST(BoardInvariants, TheAreaOnlyShrinksWithinALevelAndANewLevelStartsAgain) {
    BoardInvariants check;
    // The lower half of the square, 100 by 50, hence 5000.
    const json half = json::array({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    EXPECT_TRUE(check.check(playDump(half, 5000)).empty());
    EXPECT_FALSE(check.check(playDump(square(), 10000)).empty()) << "the area grew in level 1";
    EXPECT_TRUE(check.check(playDump(square(), 10000, json::array(), 2)).empty()) << "level 2 starts whole";
}

TEST(BoardInvariants, AMovingBallOffTheBoardIsCaughtOnceItStaysOff) {
    BoardInvariants check;
    int reports = 0;
    // The ball stands 50 points right of the board in all 60 dumps, and the messages are summed
    // over them: one in total means a lasting fault is reported once, not again on every frame.
    for (int f = 0; f < 60; ++f) reports += static_cast<int>(check.check(playDump(square(), 10000, json::array({ball(150, 50)}))).size());
    EXPECT_EQ(reports, 1);
    // A ball a cut leaves outside and that goes within a few frames (Trio's burst) is fine.
    BoardInvariants brief;
    for (int f = 0; f < 10; ++f) EXPECT_TRUE(brief.check(playDump(square(), 10000, json::array({ball(150, 50)}))).empty());
    EXPECT_TRUE(brief.check(playDump(square(), 10000, json::array({ball(50, 50)}))).empty());
}

TEST(RunChecks, CoinsFallOnlyRightAfterATouchAndNothingGoesNegative) {
    // One checker takes all the dumps in turn, and each coin count is judged against the one
    // before, so the order of these calls matters.
    slicefield::RunChecks checks;
    auto withCoins = [](long coins, const char* lives) {
        json d = {{"scene", "ClassicGame"}, {"store", {{"coin", coins}}}, {"hud", {{"lives", lives}, {"coins", std::to_string(coins)}}}};
        return d;
    };
    EXPECT_TRUE(checks.check(withCoins(200, "3"), false).empty());
    EXPECT_TRUE(checks.check(withCoins(150, "3"), true).empty()) << "a purchase";
    EXPECT_FALSE(checks.check(withCoins(100, "3"), false).empty()) << "coins gone with no touch";
    // Coins stay at 100 here, so only the lives can be at fault.
    EXPECT_FALSE(checks.check(withCoins(100, "-1"), false).empty()) << "negative lives";
    // The touch allows the fall from 100, which leaves the negative amount as the thing to report.
    EXPECT_FALSE(checks.check(withCoins(-5, "1"), true).empty()) << "negative coins";
}

} // namespace
