/*
 * Turns a state dump into a BoardFrame and judges that frame by the rules of the board, giving a
 * line of text for each rule it finds broken. The geometry helpers keep no state. The rules on
 * area growth and on balls off the board compare a frame with what earlier calls to check() left
 * behind, so one BoardInvariants has to see the frames of a run in order. A frame with no board,
 * or with fewer than four corners, returns before the geometry is tried.
 */
#include "desktop/BoardInvariants.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace slicefield {

namespace {

constexpr double kSameCoordinate = 0.01;  // corners of one edge share x or y to this much
constexpr int kOffBoardFrames = 30;       // a ball cut off the board is gone within this
// Edges touch when they share a point exactly (to a float's rounding): a cut a hundredth of a
// point beside an edge leaves a step that narrow, which is a board, not a touch.
constexpr double kTouching = 1e-6;

// The pattern must take its values as doubles (%g), so callers cast indices and counts first.
// Values it does not use are ignored, and text past 199 characters is cut off.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[200];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    // t is how far along the segment the point projects. Clamping it to 0..1 makes the nearest end
    // count for points beyond it, and a segment of no length takes t = 0 instead of dividing by
    // zero.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Whether the axis-parallel edges a-b and c-d share a point.
bool edgesMeet(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    // An axis-parallel edge fills its own bounding box, so a gap on either axis rules out a shared
    // point. (0,0)-(4,0) and (2,-1)-(2,3) overlap in x at 2 and in y at 0, so they meet.
    for (int k = 0; k < 2; ++k)
        if (std::fmin(a[k], b[k]) > std::fmax(c[k], d[k]) + kTouching ||
            std::fmin(c[k], d[k]) > std::fmax(a[k], b[k]) + kTouching)
            return false;
    return true;
}

// Whether two successive edges run back along each other (a spike of no width).
bool foldsBack(const Corner& a, const Corner& b, const Corner& c) {
    for (int k = 0; k < 2; ++k) {
        const int other = 1 - k;
        // Both edges must lie on one line along k before their directions are compared. (0,0),
        // (5,0), (3,0) gives 5 * -2 = -10, a fold; (0,0), (5,0), (8,0) gives 15 and runs straight
        // on.
        const bool alongK = std::fabs(a[other] - b[other]) <= kTouching && std::fabs(b[other] - c[other]) <= kTouching;
        if (alongK && (b[k] - a[k]) * (c[k] - b[k]) < 0) return true;
    }
    return false;
}

} // namespace

// Stops at the first pair found; `first` and `second` keep their old values when the result is
// false.
bool touchesItself(const Outline& corners, std::size_t& first, std::size_t& second) {
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Corner& a = corners[i];
        const Corner& b = corners[(i + 1) % n];
        if (foldsBack(a, b, corners[(i + 2) % n])) {
            first = i;
            second = (i + 1) % n;
            return true;
        }
        // Edges i and j that are not neighbours (i + 1 and i - 1 share a corner with i).
        for (std::size_t j = i + 2; j < n; ++j) {
            // The last edge ends at corner 0, where edge 0 starts, so these two are neighbours too
            // and always share a point.
            if (i == 0 && j == n - 1) continue;
            if (edgesMeet(a, b, corners[j], corners[(j + 1) % n])) {
                first = i;
                second = j;
                return true;
            }
        }
    }
    return false;
}

double signedArea(const Outline& outline) {
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Corner& a = outline[i];
        const Corner& b = outline[(i + 1) % outline.size()];
        // Shoelace sum. The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, so its
        // area is 1; walked the other way round it gives -1.
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice / 2;
}

Outline outlineFrom(const nlohmann::json& outline) {
    Outline corners;
    corners.reserve(outline.size());
    for (const auto& p : outline) corners.push_back({p[0].get<double>(), p[1].get<double>()});
    return corners;
}

bool insideOutline(const nlohmann::json& outline, double x, double y, double tolerance) {
    return insideOutline(outlineFrom(outline), x, y, tolerance);
}

BoardFrame BoardFrame::fromDump(const nlohmann::json& dump) {
    BoardFrame f;
    f.scene = dump.value("scene", "");
    f.level = dump.value("level", -1L);
    if (!dump.contains("board")) return f;
    f.hasBoard = true;
    f.outline = outlineFrom(dump["board"]["outline"]);
    f.area = dump["board"].value("area", 0.0);
    if (dump.contains("balls"))
        for (const auto& ball : dump["balls"])
            f.balls.push_back({ball["position"][0].get<double>(), ball["position"][1].get<double>(),
                               ball["velocity"][0].get<double>(), ball["velocity"][1].get<double>(), ball.value("visible", true)});
    return f;
}

bool insideOutline(const Outline& outline, double x, double y, double tolerance) {
    bool inside = false;
    const std::size_t n = outline.size();
    // j trails i by one and starts at the last corner, which brings in the closing edge.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = outline[i][0], yi = outline[i][1], xj = outline[j][0], yj = outline[j][1];
        if (distanceToSegment(x, y, xi, yi, xj, yj) <= tolerance) return true;
        // Even-odd rule: each edge crossed by a ray towards larger x flips the answer. The y test
        // is false for a horizontal edge, so the division never meets yj == yi.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

std::vector<std::string> BoardInvariants::check(const BoardFrame& frame) {
    std::vector<std::string> broken;
    if (frame.scene != _scene) {
        // A new screen (another game, another mode) starts its own record of levels.
        _scene = frame.scene;
        _level = -1;
        _outsideFrames = 0;
    }
    if (!frame.hasBoard) return broken;
    const Outline& outline = frame.outline;
    const std::size_t n = outline.size();
    if (n < 4) {
        broken.push_back(format("the outline has %g corners", static_cast<double>(n)));
        return broken;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Corner& a = outline[i];
        const Corner& b = outline[(i + 1) % n];
        double dx = std::fabs(a[0] - b[0]);
        double dy = std::fabs(a[1] - b[1]);
        if (dx > kSameCoordinate && dy > kSameCoordinate) {
            broken.push_back(format("the outline's edge from corner %g is not axis-parallel (%g x %g)", static_cast<double>(i), dx, dy));
            break;
        }
    }
    std::size_t first = 0, second = 0;
    if (touchesItself(outline, first, second))
        broken.push_back(format("the outline touches itself: edges %g and %g meet", static_cast<double>(first),
                                static_cast<double>(second)));
    const double polygon = signedArea(outline);
    if (polygon <= 0) broken.push_back(format("the outline is not counter-clockwise (signed area %g)", polygon));
    const double strips = frame.area;
    // The slack is 1 plus a thousandth of the strips' area: at 50000 the two may differ by 51.
    if (std::fabs(std::fabs(polygon) - strips) > 1.0 + 1e-3 * strips)
        broken.push_back(format("the strips' area %g and the outline's area %g disagree", strips, std::fabs(polygon)));

    const long level = frame.level;
    if (level == _level && strips > _area + 1.0 + 1e-4 * _area)
        broken.push_back(format("the area grew within level %g, from %g to %g", static_cast<double>(level), _area, strips));
    // _area holds the smallest area seen in this level, not the latest, so slow growth adds up
    // against one mark. From 50000 the limit is 50006: steps of 2 each look harmless, but 50008 is
    // reported.
    if (level != _level || strips < _area) {
        _level = level;
        _area = strips;
    }

    bool outside = false;
    double ox = 0, oy = 0;
    for (const BoardFrame::Ball& ball : frame.balls) {
        if (ball.vx == 0 && ball.vy == 0) continue;  // held still (a pause, a level change)
        if (!ball.visible) continue;
        if (!insideOutline(outline, ball.x, ball.y, 1.0)) {
            outside = true;
            ox = ball.x;
            oy = ball.y;
        }
    }
    _outsideFrames = outside ? _outsideFrames + 1 : 0;
    // Equality reports a long absence once, on the 30th frame in a row; a checked frame with no
    // moving ball outside sets the count back to 0.
    if (_outsideFrames == kOffBoardFrames)
        broken.push_back(format("a moving ball has been off the board for half a second, now at (%g, %g)", ox, oy));
    return broken;
}

} // namespace slicefield
