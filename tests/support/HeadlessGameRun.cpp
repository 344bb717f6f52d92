/*
 * Plays whole games through a text script and reads them back as JSON dumps. A probe appends dump
 * commands to the moves made so far, sorts the lines by frame and replays the game from its start,
 * so a test builds up its script run by run instead of steering a live game. The helpers below
 * measure a dump, pick a drop point from it and write the touches for the next script.
 */
#include "tests/support/HeadlessGameRun.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace testing_support {

namespace fs = std::filesystem;
using nlohmann::json;

void HeadlessGameRun::SetUp() {
    ProgramRun::SetUp();
    fs::create_directories(path("dumps"));
}

std::string HeadlessGameRun::dumpPath(long frame) const {
    return path("dumps/" + std::to_string(frame) + ".json");
}

int HeadlessGameRun::run(const std::string& script, long frames) {
    fs::remove_all(path("data"));
    return runScript(script, "--seed " + std::to_string(_seed) + " --start " + _mode + " --frames " +
                                 std::to_string(frames));
}

std::vector<json> HeadlessGameRun::probe(const std::string& moves, long first, long last, long step) {
    std::string script = moves;
    for (long f = first; f <= last; f += step) script += std::to_string(f) + " dump " + dumpPath(f) + "\n";
    // The run goes one frame past the last dump so that dump falls inside it. EXPECT rather than
    // ASSERT lets the dumps still be read after a bad exit.
    EXPECT_EQ(run(sortedScript(script), last + 1), 0);
    std::vector<json> dumps;
    for (long f = first; f <= last; f += step) {
        std::ifstream in(dumpPath(f));
        // A missing file still adds an entry, so the dump of frame f sits at index (f - first) /
        // step. Text that is not valid JSON gives a discarded value, since parse is told not to
        // throw.
        dumps.push_back(in ? json::parse(in, nullptr, false) : json::object());
    }
    return dumps;
}

std::string HeadlessGameRun::sortedScript(const std::string& script) {
    std::vector<std::pair<long, std::string>> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back({std::stol(line), line});
    // The sort must be stable: a drag writes its last touch-move and its touch-up on the same
    // frame, and swapping them would release the slicer early.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& l : lines) out += l.second + "\n";
    return out;
}

Point HeadlessGameRun::at(const json& pair) { return {pair[0].get<float>(), pair[1].get<float>()}; }

Box HeadlessGameRun::boardBox(const json& dump) {
    // Starts inside out so the first point replaces all four bounds; an empty outline leaves it
    // that way.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const json& p : dump["board"]["outline"]) {
        b.minX = std::min(b.minX, p[0].get<float>());
        b.maxX = std::max(b.maxX, p[0].get<float>());
        b.minY = std::min(b.minY, p[1].get<float>());
        b.maxY = std::max(b.maxY, p[1].get<float>());
    }
    return b;
}

std::string HeadlessGameRun::dragSlicer(const json& slicer, long f, Point p) {
    const Point home = at(slicer["position"]);
    // With a height of 100 and p.y at 600, the touch ends at 530.
    const float lift = slicer["height"].get<float>() * 0.7f;
    std::ostringstream s;
    s << f << " touch-down " << home.x << " " << home.y << "\n"
      << f + 1 << " touch-move " << home.x << " " << home.y + 60 << "\n"
      << f + 2 << " touch-move " << p.x << " " << p.y - lift << "\n"
      << f + 2 << " touch-up " << p.x << " " << p.y - lift << "\n";
    return s.str();
}

std::optional<Point> HeadlessGameRun::safeDropFor(const json& d, int kind) {
    const Box b = boardBox(d);
    const Point ball = at(d["balls"][0]["position"]);
    const Point v = at(d["balls"][0]["velocity"]);
    const float cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
    if (kind == 4) {
        // With minY 100, a ball rising at y 350 allows a line at y 160; at y 280 it is still too
        // near and the frame gives none.
        if (v.y > 0 && ball.y > b.minY + 200) return Point{cx, b.minY + 60};
        if (v.y < 0 && ball.y < b.maxY - 200) return Point{cx, b.maxY - 60};
        return std::nullopt;
    }
    if (kind == 5) {
        if (v.x > 0 && ball.x > b.minX + 200) return Point{b.minX + 60, cy};
        if (v.x < 0 && ball.x < b.maxX - 200) return Point{b.maxX - 60, cy};
        return std::nullopt;
    }
    const Point corners[4] = {{b.minX + 100, b.minY + 100}, {b.maxX - 100, b.minY + 100},
                              {b.maxX - 100, b.maxY - 100}, {b.minX + 100, b.maxY - 100}};
    // Kinds 0 to 3 index the corners directly, so no other kind may get here.
    const Point p = corners[kind];
    if (std::hypot(ball.x - p.x, ball.y - p.y) > 400) return p;
    return std::nullopt;
}

HeadlessGameRun::EndWatch HeadlessGameRun::watchForTheEnd(const std::vector<json>& dumps) {
    EndWatch watch;
    for (const json& d : dumps) {
        for (const json& overlay : d.value("overlays", json::array()))
            if (overlay == "ExtraLifeLayer") watch.offered = true;
        if (d.value("scene", "") == "EndLayer") {
            // Points into the caller's vector, which must outlive the result.
            watch.end = &d;
            break;
        }
    }
    return watch;
}

}  // namespace testing_support
