// Trio games played by the real program, headless and seeded, the way a bug report replays one:
// a first run dumps the game frame by frame, the test reads where the three balls and the slicer
// are and writes the moves a player would make, and the same seed with those moves replays the
// game exactly. A drop far from every ball cuts the board and keeps all three; drops onto a ball
// cost the three shared lives and, on level 1, lead straight to the end screen with no offer.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

constexpr int kSeed = 11;

struct Point {
    float x = 0, y = 0;
};

class TrioGameRun : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("slicefield-trio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "dumps");
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string path(const std::string& name) const { return (_dir / name).string(); }

    // Runs a first launch (a fresh data directory) of the seeded game into Trio with the
    // script until `frames`; answers the exit status.
    int run(const std::string& script, long frames) {
        fs::remove_all(_dir / "data");
        std::ofstream(path("script.txt")) << script;
        const std::string cmd = std::string(SLICEFIELD_BINARY_DIR) + "/slicefield --headless --quiet --seed " +
                                std::to_string(kSeed) + " --start trio --data-dir " + path("data") +
                                " --script " + path("script.txt") + " --frames " + std::to_string(frames) + " 2>" +
                                path("stderr.txt") + " >/dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The moves so far plus a dump at every frame from `first` to `last`; the dumps in order.
    std::vector<json> probe(const std::string& moves, long first, long last) {
        std::string script = moves;
        for (long f = first; f <= last; ++f) script += std::to_string(f) + " dump " + dumpPath(f) + "\n";
        EXPECT_EQ(run(sortedScript(script), last + 1), 0);
        std::vector<json> dumps;
        for (long f = first; f <= last; ++f) {
            std::ifstream in(dumpPath(f));
            dumps.push_back(in ? json::parse(in, nullptr, false) : json::object());
        }
        return dumps;
    }
    std::string dumpPath(long frame) const { return path("dumps/" + std::to_string(frame) + ".json"); }
    std::string readText(const std::string& name) const {
        std::ifstream in(path(name));
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Script lines must come in frame order.
    static std::string sortedScript(const std::string& script) {
        std::vector<std::pair<long, std::string>> lines;
        std::istringstream in(script);
        std::string line;
        for (int i = 0; std::getline(in, line); ++i)
            if (!line.empty()) lines.push_back({std::stol(line) * 100000 + i, line});
        std::sort(lines.begin(), lines.end());
        std::string out;
        for (const auto& l : lines) out += l.second + "\n";
        return out;
    }

    static bool ready(const json& d) {
        return d.value("scene", "") == "TrioScene" && d.contains("trio") && d["trio"]["ready"] == true;
    }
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

    struct Box {
        float minX, minY, maxX, maxY;
    };
    static Box boardBox(const json& d) {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const json& p : d["board"]["outline"]) {
            b.minX = std::min(b.minX, p[0].get<float>());
            b.maxX = std::max(b.maxX, p[0].get<float>());
            b.minY = std::min(b.minY, p[1].get<float>());
            b.maxY = std::max(b.maxY, p[1].get<float>());
        }
        return b;
    }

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

    fs::path _dir;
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
    bool offered = false, ended = false;
    for (const json& d : after) {
        for (const json& overlay : d.value("overlays", json::array()))
            if (overlay == "ExtraLifeLayer") offered = true;
        if (d.value("scene", "") == "EndLayer") {
            ended = true;
            EXPECT_EQ(d["store"]["trio_level"], 1);
            EXPECT_EQ(d["screen"]["last"], 3);
            break;
        }
    }
    EXPECT_FALSE(offered);
    EXPECT_TRUE(ended) << "no end screen within 2.5 s of the last life";
}

} // namespace
