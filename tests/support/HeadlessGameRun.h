// A play mode's game run by the real program, headless and seeded, the way a bug report replays
// one: every run starts on a fresh data directory, and a probe dumps the game frame by frame so the test
// can read where things are and write the moves a player would make.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"

namespace testing_support {

struct Point {
    float x = 0, y = 0;
};

// The bounds of a dumped outline.
struct Box {
    float minX, minY, maxX, maxY;
};

class HeadlessGameRun : public ProgramRun {
protected:
    // `mode` is what `--start` takes; it also names the test's folder.
    HeadlessGameRun(const std::string& mode, int seed) : ProgramRun(mode), _mode(mode), _seed(seed) {}

    void SetUp() override;

    std::string dumpPath(long frame) const;

    // A first launch (a fresh data directory) of the seeded game started in this mode with the
    // script until `frames`; answers the exit status.
    int run(const std::string& script, long frames);
    // The moves so far plus a dump every `step` frames from `first` to `last`; the dumps in order
    // (an empty object for a frame that wrote none).
    std::vector<nlohmann::json> probe(const std::string& moves, long first, long last, long step = 1);

    // Script lines must come in frame order; within a frame they keep the order they were written in.
    static std::string sortedScript(const std::string& script);
    static Point at(const nlohmann::json& pair);
    static Box boardBox(const nlohmann::json& dump);
    // The script of a player's drag of a dumped slicer: the pick-up at its home at frame f, a
    // move away, and the release at f + 2 with the slicer floating at p (the touch sits the
    // slicer's lift away from where it floats).
    static std::string dragSlicer(const nlohmann::json& slicer, long f, Point p);

    // A drop of a slicer of this kind whose cut the one ball (ball 0) cannot reach while it
    // grows, or none in this frame: a line near the edge the ball is moving away from, or a
    // small corner far from the ball.
    static std::optional<Point> safeDropFor(const nlohmann::json& d, int kind);

    // The first dump of the end screen (null when none), and whether the extra-life offer
    // showed in any dump up to it.
    struct EndWatch {
        bool offered = false;
        const nlohmann::json* end = nullptr;
    };
    static EndWatch watchForTheEnd(const std::vector<nlohmann::json>& dumps);

private:
    std::string _mode;
    int _seed;
};

}  // namespace testing_support
