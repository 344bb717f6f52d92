// Just-three games played by the real program, headless and seeded: a first run dumps the game
// frame by frame, the test reads where the ball and the three slicers are and writes the moves
// a player would make, and the same seed with those moves replays the game exactly. A safe drop
// cuts the board and uses its slicer up; three drops onto the ball use all three up and, on
// level 1, lead straight to the end screen with no offer.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kJustThreeSeed = 11;

class JustThreeGameRun : public HeadlessGameRun {
protected:
    JustThreeGameRun() : HeadlessGameRun("justthree", kJustThreeSeed) {}

    static bool ready(const json& d) {
        return d.value("scene", "") == "JustThreeScene" && d.contains("justThree") && d["justThree"]["ready"] == true;
    }
    static int aliveCount(const json& d) {
        int n = 0;
        for (const json& s : d["slicers"]) n += s["alive"] == true ? 1 : 0;
        return n;
    }

    // Pick-up of slicer i at its home in the frame after the dump d of frame f (a dump shows the
    // end of its frame), a drag, and the release two frames later with the slicer floating at p.
    static std::string dropMoves(const json& d, int i, long f, Point p) {
        return dragSlicer(d["slicers"][i], f + 1, p);
    }

    // A drop of a slicer of this kind whose cut the ball cannot reach while it grows, or none in
    // this frame.
    static std::optional<Point> safeDrop(const json& d, int kind) { return safeDropFor(d, kind); }
};

TEST_F(JustThreeGameRun, ASafeDropCutsTheBoardUsesItsSlicerUpAndReplaysByteForByte) {
    const long first = 40, last = 400;
    const std::vector<json> dumps = probe("", first, last);
    ASSERT_EQ(dumps.front()["slicers"].size(), 3u);
    std::string moves;
    int used = -1, kind = -1;
    for (long f = first; f <= last - 200 && moves.empty(); ++f) {
        const json& d = dumps[f - first];
        if (!ready(d)) continue;
        for (int i = 0; i < 3 && moves.empty(); ++i) {
            if (std::optional<Point> p = safeDrop(d, d["slicers"][i]["kind"])) {
                moves = dropMoves(d, i, f, *p);
                used = i;
                kind = d["slicers"][i]["kind"];
                moves += std::to_string(f + 150) + " dump " + path("end.json") + "\n";
                moves += std::to_string(f + 151) + " quit\n";
            }
        }
    }
    ASSERT_FALSE(moves.empty()) << "no safe moment to drop in the first seconds";

    ASSERT_EQ(run(sortedScript(moves), 1000), 0);
    const std::string firstRun = readText("end.json");
    const json end = json::parse(firstRun, nullptr, false);
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["scene"], "JustThreeScene");
    EXPECT_EQ(end["cutInProgress"], false);
    EXPECT_LT(end["board"]["area"].get<float>(), end["board"]["levelStartArea"].get<float>());
    EXPECT_EQ(end["board"]["outline"].size(), kind >= 4 ? 4u : 6u);
    EXPECT_EQ(end["level"], 1);
    EXPECT_EQ(end["justThree"]["ready"], true);
    EXPECT_EQ(end["justThree"]["dropsLeft"], 2);
    EXPECT_EQ(aliveCount(end), 2);
    EXPECT_EQ(end["slicers"][used]["alive"], false);
    EXPECT_EQ(end["slicers"][used]["visible"], false);

    ASSERT_EQ(run(sortedScript(moves), 1000), 0);
    EXPECT_EQ(readText("end.json"), firstRun);
}

TEST_F(JustThreeGameRun, ThreeDropsOntoTheBallEndTheFirstLevelWithoutTheOffer) {
    std::string moves;
    long from = 40;
    for (int drops = 0; drops < 3; ++drops) {
        const std::vector<json> dumps = probe(moves, from, from + 200);
        long f = from;
        while (f <= from + 200 && !ready(dumps[f - from])) ++f;
        ASSERT_LE(f, from + 200) << "no slicer could be taken after drop " << drops;
        const json& d = dumps[f - from];
        ASSERT_EQ(aliveCount(d), 3 - drops);
        ASSERT_EQ(d["justThree"]["dropsLeft"], 3 - drops);
        int i = 0;
        while (d["slicers"][i]["alive"] != true) ++i;
        // Where the ball will be when the slicer lands on it, three frames on.
        const Point ball = at(d["balls"][0]["position"]);
        const Point v = at(d["balls"][0]["velocity"]);
        moves += dropMoves(d, i, f, {ball.x + v.x * 3 / 60, ball.y + v.y * 3 / 60});
        from = f + 6;
    }
    const std::vector<json> after = probe(moves, from, from + 150);
    const EndWatch watch = watchForTheEnd(after);
    if (watch.end) {
        EXPECT_EQ((*watch.end)["store"]["justThree_level"], 1);
        EXPECT_EQ((*watch.end)["screen"]["last"], 2);
    }
    EXPECT_FALSE(watch.offered);
    EXPECT_TRUE(watch.end != nullptr) << "no end screen within 2.5 s of the last drop";
}

} // namespace
