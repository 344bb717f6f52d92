#pragma once
// What must hold on every frame of a game, read from the state dump: the board is a closed,
// axis-parallel, counter-clockwise outline that never touches itself, whose strip-by-strip area agrees with its polygon
// area and never grows within a level, and every moving ball is on it (a ball a cut leaves
// off the board has half a second to go: Trio bursts the balls it cuts off). The autoplayer and the
// input fuzzer both check these; each broken rule is one line of text.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace slicefield {

using Corner = std::array<double, 2>;
using Outline = std::vector<Corner>;

// The polygon area of an outline (positive when counter-clockwise).
double signedArea(const Outline& outline);
// Whether two edges of the outline that are not neighbours meet, or two neighbours run back
// along each other; `first` and `second` then name them (edge i runs from corner i).
bool touchesItself(const Outline& outline, std::size_t& first, std::size_t& second);
// Whether p lies inside the outline or within `tolerance` points of its edges.
bool insideOutline(const Outline& outline, double x, double y, double tolerance);
// An outline given as a dump gives it, [[x, y], ...].
Outline outlineFrom(const nlohmann::json& outline);
bool insideOutline(const nlohmann::json& outline, double x, double y, double tolerance);

// What the rules read of one frame: the screen, the level, the board and the balls.
struct BoardFrame {
    struct Ball {
        double x = 0, y = 0, vx = 0, vy = 0;
        bool visible = true;
    };
    std::string scene;
    long level = -1;
    bool hasBoard = false;
    Outline outline;
    double area = 0;  // measured strip by strip
    std::vector<Ball> balls;

    // The same, read from a state dump.
    static BoardFrame fromDump(const nlohmann::json& dump);
};

class BoardInvariants {
public:
    // The rules broken in this frame (empty when all hold). Remembers the level and its area
    // so that a later frame of the same level can be compared with it.
    std::vector<std::string> check(const BoardFrame& frame);
    std::vector<std::string> check(const nlohmann::json& dump) { return check(BoardFrame::fromDump(dump)); }

private:
    long _level = -1;
    double _area = 0;
    std::string _scene;
    int _outsideFrames = 0;  // frames in a row with a moving ball off the board
};

} // namespace slicefield
