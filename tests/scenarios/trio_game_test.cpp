// Trio games played by the real program, headless and seeded, the way a bug report replays one:
// a first run dumps the game frame by frame, the test reads where the three balls and the slicer
// are and writes the moves a player would make, and the same seed with those moves replays the
// game exactly. A drop far from every ball cuts the board and keeps all three; drops onto a ball
// cost the three shared lives and, on level 1, lead straight to the end screen with no offer.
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

constexpr int kTrioSeed = 11;

class TrioGameRun : public HeadlessGameRun {
protected:
    TrioGameRun() : HeadlessGameRun("trio", kTrioSeed) {}

    static bool ready(const json& d) {
        return d.value("scene", "") == "TrioScene" && d.contains("trio") && d["trio"]["ready"] == true;
    }

    // Pick-up at home at frame f, a drag, and the release at f + 2 with the slicer floating at p.
    static std::string dropMoves(const json& d, long f, Point p) { return dragSlicer(d["slicers"][0], f, p); }

    // A drop whose cut no ball can reach while it grows, or none in this frame: a line near the
    // edge every ball is moving away from, or a small corner far from every ball.
    static std::optional<Point> safeDrop(const json& d) {
        const Box b = boardBox(d);
        const int kind = d["slicers"][0]["kind"];
        const float cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
        auto every = [&](auto test) {
            for (const json& ball : d["balls"])
                if (!test(at(ball["position"]), at(ball["velocity"]))) return false;
            return true;
        };
        if (kind == 4) {
            if (every([&](Point p, Point v) { return v.y > 0 && p.y > b.minY + 200; })) return Point{cx, b.minY + 60};
            if (every([&](Point p, Point v) { return v.y < 0 && p.y < b.maxY - 200; })) return Point{cx, b.maxY - 60};
            return std::nullopt;
        }
        if (kind == 5) {
            if (every([&](Point p, Point v) { return v.x > 0 && p.x > b.minX + 200; })) return Point{b.minX + 60, cy};
            if (every([&](Point p, Point v) { return v.x < 0 && p.x < b.maxX - 200; })) return Point{b.maxX - 60, cy};
            return std::nullopt;
        }
        // Arms of 60 points grow in under 0.2 s; no ball covers 240 points in that time.
        const Point corners[4] = {{b.minX + 60, b.minY + 60}, {b.maxX - 60, b.minY + 60},
                                  {b.maxX - 60, b.maxY - 60}, {b.minX + 60, b.maxY - 60}};
        const Point c = corners[kind];
        if (every([&](Point p, Point) { return std::hypot(p.x - c.x, p.y - c.y) > 300; })) return c;
        return std::nullopt;
    }
};

TEST_F(TrioGameRun, ADropFarFromEveryBallCutsTheBoardAndTheSameMovesReplayByteForByte) {
    const long first = 90, last = 600;
    const std::vector<json> dumps = probe("", first, last);
    std::string moves;
    int kind = -1;
    for (long f = first; f <= last - 200 && moves.empty(); ++f) {
        const json& d = dumps[f - first];
        if (!ready(d)) continue;
        ASSERT_EQ(d["balls"].size(), 3u);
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
    EXPECT_EQ(end["scene"], "TrioScene");
    EXPECT_EQ(end["hud"]["lives"], "3");  // three shared lives, even in a first launch
    EXPECT_EQ(end["cutInProgress"], false);
    EXPECT_LT(end["board"]["area"].get<float>(), end["board"]["levelStartArea"].get<float>());
    EXPECT_EQ(end["board"]["outline"].size(), kind >= 4 ? 4u : 6u);
    EXPECT_EQ(end["balls"].size(), 3u);  // the cut kept every ball
    EXPECT_EQ(end["trio"]["bonusCount"], 0);
    EXPECT_EQ(end["trio"]["ready"], true);
    EXPECT_EQ(end["level"], 1);

    ASSERT_EQ(run(sortedScript(moves), 1000), 0);
    EXPECT_EQ(readText("end.json"), firstRun);
}

TEST_F(TrioGameRun, ThreeDropsOntoABallEndTheGameOnLevelOneWithoutTheOffer) {
    std::string moves;
    long from = 90;
    int drops = 0;
    for (; drops < 3; ++drops) {
        const std::vector<json> dumps = probe(moves, from, from + 200);
        long f = from;
        while (f <= from + 200 && !ready(dumps[f - from])) ++f;
        ASSERT_LE(f, from + 200) << "the slicer never came back after drop " << drops;
        const json& d = dumps[f - from];
        ASSERT_EQ(d["hud"]["lives"], std::to_string(3 - drops));
        // Where ball 0 will be when the slicer lands on it, two frames on.
        const Point ball = at(d["balls"][0]["position"]);
        const Point v = at(d["balls"][0]["velocity"]);
        moves += dropMoves(d, f, {ball.x + v.x * 2 / 60, ball.y + v.y * 2 / 60});
        from = f + 5;
    }
    const std::vector<json> after = probe(moves, from, from + 150);
    const EndWatch watch = watchForTheEnd(after);
    if (watch.end) {
        EXPECT_EQ((*watch.end)["store"]["trio_level"], 1);
        EXPECT_EQ((*watch.end)["screen"]["last"], 3);
    }
    EXPECT_FALSE(watch.offered);
    EXPECT_TRUE(watch.end != nullptr) << "no end screen within 2.5 s of the last life";
}

} // namespace
