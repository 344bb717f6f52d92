#pragma once
// What must hold on every frame of a game, read from the state dump: the board is a closed,
// axis-parallel, counter-clockwise outline that never touches itself, whose strip-by-strip area agrees with its polygon
// area and never grows within a level, and every moving ball is on it (a ball a cut leaves
// off the board has half a second to go: Trio bursts the balls it cuts off). The autoplayer and the
// input fuzzer both check these; each broken rule is one line of text.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace slicefield {

// The polygon area of an outline given as [[x, y], ...] (positive when counter-clockwise).
double signedArea(const nlohmann::json& outline);
// Whether two edges of the outline that are not neighbours meet, or two neighbours run back
// along each other; `first` and `second` then name them (edge i runs from corner i).
bool touchesItself(const nlohmann::json& outline, std::size_t& first, std::size_t& second);
// Whether p lies inside the outline or within `tolerance` points of its edges.
bool insideOutline(const nlohmann::json& outline, double x, double y, double tolerance);

class BoardInvariants {
public:
    // The rules broken in this dump (empty when all hold). Remembers the level and its area
    // so that a later dump of the same level can be compared with it.
    std::vector<std::string> check(const nlohmann::json& dump);

private:
    long _level = -1;
    double _area = 0;
    std::string _scene;
    int _outsideFrames = 0;  // frames in a row with a moving ball off the board
};

} // namespace slicefield
