// Ten-second games played by the real program, headless and seeded, the way a bug report
// replays one: left alone, the clock counts from 10 to 00 and the game ends on level 1 on the
// end screen with no offer, the same way every time; a drop that the ball cannot reach cuts the
// board while the clock goes on.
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
using testing_support::HeadlessGameRun;
using testing_support::Point;

constexpr int kTenSecondSeed = 7;

class TenSecondGameRun : public HeadlessGameRun {
protected:
    TenSecondGameRun() : HeadlessGameRun("tensec", kTenSecondSeed) {}

    static bool playing(const json& d) { return d.value("scene", "") == "TenSecondScene" && d.contains("tenSecond"); }
    static bool ready(const json& d) { return playing(d) && d["tenSecond"]["ready"] == true; }
    static std::string clock(const json& d) { return playing(d) ? d["hud"]["lives"].get<std::string>() : ""; }

    // Pick-up at home at frame f, a drag, and the release at f + 2 with the slicer floating at p.
    static std::string dropMoves(const json& d, long f, Point p) { return dragSlicer(d["slicers"][0], f, p); }

    // A straight cut near the edge the ball moves away from, or a small corner far from the
    // ball; none in this frame when the ball is too close.
    static std::optional<Point> safeDrop(const json& d) {
        const auto [minX, minY, maxX, maxY] = boardBox(d);
        const Point ball = at(d["balls"][0]["position"]);
        const Point v = at(d["balls"][0]["velocity"]);
        const int kind = d["slicers"][0]["kind"];
        const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        if (kind == 4 && v.y > 0 && ball.y > minY + 250) return Point{cx, minY + 60};
        if (kind == 4 && v.y < 0 && ball.y < maxY - 250) return Point{cx, maxY - 60};
        if (kind == 5 && v.x > 0 && ball.x > minX + 250) return Point{minX + 60, cy};
        if (kind == 5 && v.x < 0 && ball.x < maxX - 250) return Point{maxX - 60, cy};
        if (kind < 0 || kind > 3) return std::nullopt;
        const Point corners[4] = {{minX + 100, minY + 100}, {maxX - 100, minY + 100},
                                  {maxX - 100, maxY - 100}, {minX + 100, maxY - 100}};
        const Point p = corners[kind];
        if (std::hypot(ball.x - p.x, ball.y - p.y) > 400) return p;
        return std::nullopt;
    }
};

TEST_F(TenSecondGameRun, LeftAloneTheClockRunsOutAndTheGameEndsOnLevelOneTheSameWayEveryTime) {
    const std::vector<json> dumps = probe("", 0, 900);
    long first = -1, zeroNine = -1, zeroZero = -1, ended = -1, end = -1;
    bool offered = false;
    for (long f = 0; f <= 900; ++f) {
        const json& d = dumps[static_cast<std::size_t>(f)];
        for (const json& overlay : d.value("overlays", json::array()))
            if (overlay == "ExtraLifeLayer") offered = true;
        if (first < 0 && playing(d)) first = f;
        if (zeroNine < 0 && clock(d) == "09") zeroNine = f;
        if (zeroZero < 0 && clock(d) == "00") zeroZero = f;
        if (ended < 0 && playing(d) && d["tenSecond"]["gameEnding"] == true) ended = f;
        if (end < 0 && d.value("scene", "") == "EndLayer") end = f;
    }
    ASSERT_GE(first, 0);
    EXPECT_EQ(clock(dumps[static_cast<std::size_t>(first)]), "10");
    ASSERT_GT(zeroNine, first);
    ASSERT_GT(zeroZero, zeroNine);
    EXPECT_EQ(zeroZero - zeroNine, 9 * 60);  // one second a tick
    EXPECT_EQ(ended, zeroZero + 1);          // the frame after "00"
    ASSERT_GT(end, ended);
    EXPECT_FALSE(offered);
    const json& atEnd = dumps[static_cast<std::size_t>(end)];
    EXPECT_EQ(atEnd["store"]["tenSecond_level"], 1);
    EXPECT_EQ(atEnd["screen"]["last"], 1);

    const std::string script = std::to_string(end) + " dump " + path("end.json") + "\n";
    ASSERT_EQ(run(script, end + 1), 0);
    const std::string firstRun = readText("end.json");
    ASSERT_FALSE(firstRun.empty());
    ASSERT_EQ(run(script, end + 1), 0);
    EXPECT_EQ(readText("end.json"), firstRun);
}

TEST_F(TenSecondGameRun, ADropTheBallCannotReachCutsTheBoardWhileTheClockGoesOn) {
    const long first = 60, last = 400;
    const std::vector<json> dumps = probe("", first, last);
    std::string moves;
    long dropFrame = -1;
    for (long f = first; f <= last - 150 && moves.empty(); ++f) {
        const json& d = dumps[static_cast<std::size_t>(f - first)];
        if (!ready(d)) continue;
        // A dump is written at the end of its frame: the touch comes in the next one.
        if (std::optional<Point> p = safeDrop(d)) {
            moves = dropMoves(d, f + 1, *p);
            dropFrame = f + 1;
        }
    }
    ASSERT_FALSE(moves.empty()) << "no safe moment to drop in the first seconds";

    const std::vector<json> after = probe(moves, dropFrame, dropFrame + 150, 10);
    const json& before = after.front();
    const json& later = after.back();
    ASSERT_TRUE(playing(later));
    EXPECT_EQ(later["cutInProgress"], false);
    EXPECT_LT(later["board"]["area"].get<float>(), later["board"]["levelStartArea"].get<float>());
    EXPECT_EQ(later["level"], 1);
    EXPECT_EQ(later["tenSecond"]["ready"], true);
    // 2.5 s on, the clock has ticked twice or three times: the cut cost no time.
    const int ticks = before["tenSecond"]["timeLeft"].get<int>() - later["tenSecond"]["timeLeft"].get<int>();
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 3);
}

} // namespace
