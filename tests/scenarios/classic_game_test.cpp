// Classic games played by the real program, headless and seeded, the way a bug report replays
// one: a first run dumps the game frame by frame, the test reads where the ball and the slicer
// are and writes the moves a player would make, and the same seed with those moves replays the
// game exactly. A safe drop cuts the board; drops onto the ball cost all five lives of the first
// game and, on level 1, lead straight to the end screen with no offer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/HeadlessGameRun.h"

namespace {

using nlohmann::json;
using testing_support::Box;
using testing_support::HeadlessGameRun;
using testing_support::Point;

constexpr int kClassicSeed = 5;

class ClassicGameRun : public HeadlessGameRun {
protected:
    ClassicGameRun() : HeadlessGameRun("classic", kClassicSeed) {}

    static bool ready(const json& d) {
        return d.value("scene", "") == "ClassicGame" && d.contains("classic") && d["classic"]["ready"] == true;
    }

    // Pick-up at home at frame f, a drag, and the release at f + 2 with the slicer floating at p.
    static std::string dropMoves(const json& d, long f, Point p) { return dragSlicer(d["slicers"][0], f, p); }

    // A drop of the slicer whose cut the ball cannot reach while it grows, or none in this frame.
    static std::optional<Point> safeDrop(const json& d) { return safeDropFor(d, d["slicers"][0]["kind"]); }
};

TEST_F(ClassicGameRun, ASafeDropCutsTheBoardAndTheSameMovesReplayByteForByte) {
    const long first = 90, last = 400;
    const std::vector<json> dumps = probe("", first, last);
    std::string moves;
    int kind = -1;
    for (long f = first; f <= last - 200 && moves.empty(); ++f) {
        const json& d = dumps[f - first];
        if (!ready(d)) continue;
        if (std::optional<Point> p = safeDrop(d)) {
            moves = dropMoves(d, f, *p);
            kind = d["slicers"][0]["kind"];
            moves += std::to_string(f + 150) + " dump " + path("end.json") + "\n";
            moves += std::to_string(f + 151) + " quit\n";
        }
    }
    ASSERT_FALSE(moves.empty()) << "no safe moment to drop in the first seconds";

    ASSERT_EQ(run(sortedScript(moves), 1000), 0);
    const std::string firstRun = readText("end.json");
    const json end = json::parse(firstRun, nullptr, false);
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["scene"], "ClassicGame");
    EXPECT_EQ(end["hud"]["lives"], "5");  // the first game, and no life lost
    EXPECT_EQ(end["cutInProgress"], false);
    EXPECT_LT(end["board"]["area"].get<float>(), end["board"]["levelStartArea"].get<float>());
    EXPECT_EQ(end["board"]["outline"].size(), kind >= 4 ? 4u : 6u);
    EXPECT_EQ(end["classic"]["ready"], true);
    EXPECT_EQ(end["level"], 1);

    ASSERT_EQ(run(sortedScript(moves), 1000), 0);
    EXPECT_EQ(readText("end.json"), firstRun);
}

TEST_F(ClassicGameRun, FiveDropsOntoTheBallEndTheFirstGameOnLevelOneWithoutTheOffer) {
    std::string moves;
    long from = 90;
    int drops = 0;
    for (; drops < 5; ++drops) {
        const std::vector<json> dumps = probe(moves, from, from + 200);
        long f = from;
        while (f <= from + 200 && !ready(dumps[f - from])) ++f;
        ASSERT_LE(f, from + 200) << "the slicer never came back after drop " << drops;
        const json& d = dumps[f - from];
        ASSERT_EQ(d["hud"]["lives"], std::to_string(5 - drops));
        // Where the ball will be when the slicer lands on it, two frames on.
        const Point ball = at(d["balls"][0]["position"]);
        const Point v = at(d["balls"][0]["velocity"]);
        moves += dropMoves(d, f, {ball.x + v.x * 2 / 60, ball.y + v.y * 2 / 60});
        from = f + 5;
    }
    const std::vector<json> after = probe(moves, from, from + 150);
    const EndWatch watch = watchForTheEnd(after);
    if (watch.end) {
        EXPECT_EQ((*watch.end)["store"]["classic_level"], 1);
        EXPECT_EQ((*watch.end)["screen"]["last"], 0);
    }
    EXPECT_FALSE(watch.offered);
    EXPECT_TRUE(watch.end != nullptr) << "no end screen within 2.5 s of the last life";
}

} // namespace
