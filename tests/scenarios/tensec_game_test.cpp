// Ten-second games played by the real program, headless and seeded, the way a bug report
// replays one: left alone, the clock counts from 10 to 00 and the game ends on level 1 on the
// end screen with no offer, the same way every time; a drop that the ball cannot reach cuts the
// board while the clock goes on.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSeed = 7;

struct Point {
    float x = 0, y = 0;
};

class TenSecondGameRun : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("slicefield-tensec-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "dumps");
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string path(const std::string& name) const { return (_dir / name).string(); }
    std::string dumpPath(long frame) const { return path("dumps/" + std::to_string(frame) + ".json"); }

    // A fresh data directory, the seeded game started in Ten-second, the script, `frames` frames;
    // answers the exit status.
    int run(const std::string& script, long frames) {
        fs::remove_all(_dir / "data");
        std::ofstream(path("script.txt")) << script;
        const std::string cmd = std::string(SLICEFIELD_BINARY_DIR) + "/slicefield --headless --quiet --seed " +
                                std::to_string(kSeed) + " --start tensec --data-dir " + path("data") +
                                " --script " + path("script.txt") + " --frames " + std::to_string(frames) + " 2>" +
                                path("stderr.txt") + " >/dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The moves plus a dump every `step` frames from `first` to `last`; the dumps in order.
    std::vector<json> probe(const std::string& moves, long first, long last, long step = 1) {
        std::vector<std::pair<long, std::string>> lines = parse(moves);
        for (long f = first; f <= last; f += step) lines.push_back({f, std::to_string(f) + " dump " + dumpPath(f)});
        EXPECT_EQ(run(join(lines), last + 1), 0);
        std::vector<json> dumps;
        for (long f = first; f <= last; f += step) {
            std::ifstream in(dumpPath(f));
            dumps.push_back(in ? json::parse(in, nullptr, false) : json::object());
        }
        return dumps;
    }
    std::string readText(const std::string& name) const {
        std::ifstream in(path(name));
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Script lines in frame order (a stable sort keeps the order within a frame).
    static std::vector<std::pair<long, std::string>> parse(const std::string& script) {
        std::vector<std::pair<long, std::string>> lines;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back({std::stol(line), line});
        return lines;
    }
    static std::string join(std::vector<std::pair<long, std::string>> lines) {
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out;
        for (const auto& l : lines) out += l.second + "\n";
        return out;
    }

    static bool playing(const json& d) { return d.value("scene", "") == "TenSecondScene" && d.contains("tenSecond"); }
    static bool ready(const json& d) { return playing(d) && d["tenSecond"]["ready"] == true; }
    static std::string clock(const json& d) { return playing(d) ? d["hud"]["lives"].get<std::string>() : ""; }
    static Point at(const json& pair) { return {pair[0].get<float>(), pair[1].get<float>()}; }

    // Pick-up at home at frame f, a drag, and the release at f + 2 with the slicer floating at p.
    static std::string dropMoves(const json& d, long f, Point p) {
        const Point home = at(d["slicers"][0]["position"]);
        const float lift = d["slicers"][0]["height"].get<float>() * 0.7f;
        std::ostringstream s;
        s << f << " touch-down " << home.x << " " << home.y << "\n"
          << f + 1 << " touch-move " << home.x << " " << home.y + 60 << "\n"
          << f + 2 << " touch-move " << p.x << " " << p.y - lift << "\n"
          << f + 2 << " touch-up " << p.x << " " << p.y - lift << "\n";
        return s.str();
    }

    // A straight cut near the edge the ball moves away from, or a small corner far from the
    // ball; none in this frame when the ball is too close.
    static std::optional<Point> safeDrop(const json& d) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const json& p : d["board"]["outline"]) {
            minX = std::min(minX, p[0].get<float>());
            maxX = std::max(maxX, p[0].get<float>());
            minY = std::min(minY, p[1].get<float>());
            maxY = std::max(maxY, p[1].get<float>());
        }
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

    fs::path _dir;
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
