#include "game/field/BoardOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/field/DotGrid.h"
#include "game/field/StripWalk.h"

using eng::Vec2;

// ---- board set-up --------------------------------------------------------------------------

void BoardOutline::setUpBoardOutline(const eng::Size& visibleSize, const Vec2& visibleOrigin, float ratio) {
    // Each coordinate in double, rounded to float once, then moved by the visible origin.
    const double w = visibleSize.width, h = visibleSize.height, r = ratio;
    const float left = static_cast<float>(w * (0.5 - r));
    const float right = static_cast<float>(w * (0.5 + r));
    const float bottom = static_cast<float>(h * 0.5 - w * r);
    const float top = static_cast<float>(h * 0.5 + w * r);
    _boardCorners = {Vec2(left, bottom) + visibleOrigin, Vec2(right, bottom) + visibleOrigin,
                     Vec2(right, top) + visibleOrigin, Vec2(left, top) + visibleOrigin};
    _newOutline.clear();
    _outline.clear();
    for (const Vec2& corner : _boardCorners) _outline.emplace_back(corner);
    settingEdgeCenter();
}

void BoardOutline::recordBoardStart() {
    _levelStartArea = getArea();
    saveMoreLayersPoint();
    for (std::size_t i = 0; i < _levelRect.size() && i < _outline.size(); ++i) _levelRect[i] = _outline[i]._point;
}

// ---- ordering helpers ------------------------------------------------------------------------

void BoardOutline::exchangePoint(Vec2& a, Vec2& b) {
    if (a.x > b.x) std::swap(a, b);
}

void BoardOutline::exchangeMaxToMin(Vec2& a, Vec2& b) {
    if (a.x < b.x) std::swap(a, b);
}

VertexList BoardOutline::vecMaxToMin(VertexList v) {
    // A stable sort gives the very order of a bubble sort that swaps only on a strictly
    // greater y below, in n log n.
    std::stable_sort(v.begin(), v.end(),
                     [](const VertexPoint& a, const VertexPoint& b) { return a._point.y > b._point.y; });
    return v;
}

// ---- reading the board ----------------------------------------------------------------------------

void BoardOutline::settingEdgeCenter() {
    _minX = _minY = 10000;
    _maxX = _maxY = -10000;
    Vec2 bottom(0, 10000), right(-10000, 0), top(0, -10000), left(10000, 0);
    for (const VertexPoint& vp : _outline) {
        const Vec2& v = vp._point;
        if (v.y < _minY) { _minY = v.y; bottom = v; }
        else if (v.y == _minY) bottom.x = (bottom.x + v.x) * 0.5f;
        if (v.x > _maxX) { _maxX = v.x; right = v; }
        else if (v.x == _maxX) right.y = (right.y + v.y) * 0.5f;
        if (v.y > _maxY) { _maxY = v.y; top = v; }
        else if (v.y == _maxY) top.x = (top.x + v.x) * 0.5f;
        if (v.x < _minX) { _minX = v.x; left = v; }
        else if (v.x == _minX) left.y = (left.y + v.y) * 0.5f;
    }
    _bottomPoint = bottom;
    _rightPoint = right;
    _topPoint = top;
    _leftPoint = left;
}

namespace {
// Which quadrants around v hold some corner strictly inside them.
struct Quadrants {
    bool lowerLeft = false, lowerRight = false, upperRight = false, upperLeft = false;
};

Quadrants occupiedQuadrants(const VertexList& outline, const Vec2& v) {
    Quadrants q;
    for (const VertexPoint& other : outline) {
        const Vec2& o = other._point;
        if (o.x < v.x && o.y < v.y) q.lowerLeft = true;
        if (o.x > v.x && o.y < v.y) q.lowerRight = true;
        if (o.x > v.x && o.y > v.y) q.upperRight = true;
        if (o.x < v.x && o.y > v.y) q.upperLeft = true;
    }
    return q;
}
} // namespace

bool BoardOutline::rectContainPoint(const Vec2& p) const {
    if (_outline.empty()) return true;
    if (p.x <= _minX || p.x >= _maxX || p.y <= _minY || p.y >= _maxY) return false;

    const Vec2& B = _bottomPoint;
    const Vec2& R = _rightPoint;
    const Vec2& T = _topPoint;
    const Vec2& L = _leftPoint;
    const float coreMinX = std::min(B.x, T.x), coreMaxX = std::max(B.x, T.x);
    const float coreMinY = std::min(R.y, L.y), coreMaxY = std::max(R.y, L.y);

    for (const VertexPoint& vp : _outline) {
        const Vec2& V = vp._point;
        const bool notch = V.x > coreMinX && V.x < coreMaxX && V.y > coreMinY && V.y < coreMaxY;
        if (notch) {
            // A notch corner with an empty quadrant: that quadrant is cut away, its closed
            // edges included.
            Quadrants q = occupiedQuadrants(_outline, V);
            if (!q.lowerLeft && p.x <= V.x && p.y <= V.y) return false;
            if (!q.lowerRight && p.x >= V.x && p.y <= V.y) return false;
            if (!q.upperRight && p.x >= V.x && p.y >= V.y) return false;
            if (!q.upperLeft && p.x <= V.x && p.y >= V.y) return false;
            continue;
        }
        // A corner towards one of the board's corner zones cuts off the zone beyond it. The
        // zone is chosen with strict tests: a corner level with an extreme point (a cut
        // through the middle of the right edge, say) belongs to neither neighbouring zone,
        // or it would cut a whole quarter off a sound board.
        if (V.x < B.x && V.y < L.y && p.x <= B.x && p.y <= L.y && p.x <= V.x && p.y <= V.y) return false;
        if (V.x > B.x && V.y < R.y && p.x >= B.x && p.y <= R.y && p.x >= V.x && p.y <= V.y) return false;
        if (V.y > R.y && V.x > T.x && p.x >= T.x && p.y >= R.y && p.x >= V.x && p.y >= V.y) return false;
        if (V.x < T.x && V.y > L.y && p.x <= T.x && p.y >= L.y && p.x <= V.x && p.y >= V.y) return false;
    }
    return true;
}

eng::Vec2 BoardOutline::ballReturnPoint() const {
    const eng::Vec2 lifted = _bottomPoint + eng::Vec2(0, 20);
    if (rectContainPoint(lifted)) return lifted;
    return largestStripCentre(lifted);
}

eng::Vec2 BoardOutline::largestStripCentre(const eng::Vec2& fallback) const {
    float left = 0, right = 0, largest = -1;
    eng::Vec2 centre = fallback;
    walkStrips(vecMaxToMin(_outline), left, right, [&](const BoardStrip& s) {
        const float area = std::fabs(s.right - s.left) * std::fabs(s.top - s.bottom);
        if (area > largest) {
            largest = area;
            centre = eng::Vec2((s.left + s.right) / 2, (s.top + s.bottom) / 2);
        }
    });
    return centre;
}

BoardOutline::AxisRoom BoardOutline::axisRoomAt(const Vec2& p) const {
    constexpr float kFar = std::numeric_limits<float>::max();
    AxisRoom room{kFar, kFar, kFar, kFar};
    const std::size_t n = _outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = _outline[i]._point;
        const Vec2& b = _outline[(i + 1) % n]._point;
        if (std::fabs(a.x - b.x) <= std::fabs(a.y - b.y)) {
            // An upright edge: to the left or right of p when it spans p's height.
            if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) continue;
            if (a.x <= p.x) room.left = std::min(room.left, p.x - a.x);
            else room.right = std::min(room.right, a.x - p.x);
        } else {
            if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)) continue;
            if (a.y <= p.y) room.down = std::min(room.down, p.y - a.y);
            else room.up = std::min(room.up, a.y - p.y);
        }
    }
    return room;
}

bool BoardOutline::ballFitsAt(const Vec2& p, float radius) const {
    if (!rectContainPoint(p)) return false;
    const AxisRoom room = axisRoomAt(p);
    return room.left + room.right >= 2 * radius && room.down + room.up >= 2 * radius;
}

eng::Vec2 BoardOutline::ballReturnPoint(float radius) const {
    const eng::Vec2 first = ballReturnPoint();
    if (ballFitsAt(first, radius)) return first;
    const eng::Vec2 centre = largestStripCentre(first);
    if (ballFitsAt(centre, radius)) return centre;
    // The roomiest point of a grid over the bounding box: the one farthest from the nearest
    // edge along the axes. On a board narrower than the ball everywhere it is still the best.
    if (_outline.empty()) return first;
    const eng::Rect box = boundsOf(_outline);
    constexpr int kCells = 64;
    eng::Vec2 best = first;
    float bestRoom = -1;
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const eng::Vec2 p(box.origin.x + box.size.width * (i + 0.5f) / kCells,
                              box.origin.y + box.size.height * (j + 0.5f) / kCells);
            if (!rectContainPoint(p)) continue;
            const AxisRoom r = axisRoomAt(p);
            const float room = std::min(std::min(r.left, r.right), std::min(r.down, r.up));
            if (room > bestRoom) {
                bestRoom = room;
                best = p;
            }
        }
    }
    return best;
}

float BoardOutline::getArea() {
    VertexList sorted = vecMaxToMin(_outline);
    float area = 0;
    walkStrips(sorted, _stripLeft, _stripRight, [&area](const BoardStrip& s) {
        area += std::fabs(s.right - s.left) * std::fabs(s.top - s.bottom);
    });
    return std::fabs(area);
}

std::vector<Vec2> BoardOutline::dotGridPositions() {
    return layDotGrid(vecMaxToMin(_outline), bandExtremes(), _stripLeft, _stripRight);
}

// ---- changing the board -------------------------------------------------------------------------

namespace {
// How far a settled drop moves each time it still lies on a corner's row or column.
constexpr float kSettleStep = 0.01f;
// Closer than this counts as on the row or column: the same coordinate reached by two float
// roundings (the level-1 square's formula and a level change's zoom, say) can differ in its
// last bits, and a cut there leaves a sliver that the next zoom folds into duplicate corners.
constexpr float kOnCornerLine = 0.001f;

// The next float at least one step above v (far from the origin the step is below a float's
// resolution, and the next float is taken instead).
float nudgeUp(float v) {
    float next = v + kSettleStep;
    return next > v ? next : std::nextafter(v, INFINITY);
}
} // namespace

Vec2 BoardOutline::settleDropPoint(Vec2 p) const {
    auto onColumn = [this](float x) {
        return std::any_of(_outline.begin(), _outline.end(),
                           [x](const VertexPoint& v) { return std::fabs(v._point.x - x) < kOnCornerLine; });
    };
    auto onRow = [this](float y) {
        return std::any_of(_outline.begin(), _outline.end(),
                           [y](const VertexPoint& v) { return std::fabs(v._point.y - y) < kOnCornerLine; });
    };
    // Every step moves past the band of at least one corner coordinate for good, so this
    // ends after at most as many steps as there are corners.
    if (std::isfinite(p.x)) while (onColumn(p.x)) p.x = nudgeUp(p.x);
    if (std::isfinite(p.y)) while (onRow(p.y)) p.y = nudgeUp(p.y);
    return p;
}

namespace {
// Whether corner v lies on the side of the cut that the marks pick out: the side that goes
// with SIDE_OUTSIDE (closed: a corner on the line goes too), the side that stays with
// SIDE_INSIDE (open: a corner on the line does not stay).
bool markedByCut(int kind, bool closed, const Vec2& v, const Vec2& P) {
    auto le = [closed](float a, float b) { return closed ? a <= b : a < b; };
    switch (kind) {
    case KIND_LOWER_LEFT: return le(v.x, P.x) && le(v.y, P.y);
    case KIND_LOWER_RIGHT: return le(P.x, v.x) && le(v.y, P.y);
    case KIND_UPPER_RIGHT: return le(P.x, v.x) && le(P.y, v.y);
    case KIND_UPPER_LEFT: return le(v.x, P.x) && le(P.y, v.y);
    case KIND_HORIZONTAL: return le(v.y, P.y);
    case KIND_VERTICAL: return le(P.x, v.x);
    default: return false;
    }
}

// The marked corners as one run in cyclic order, from its first corner to its last.
struct MarkedRun {
    int start = 0, end = 0;
    bool wraps = false; // it runs over the end of the list back to index 0
};

MarkedRun findMarkedRun(const VertexList& list, int marked) {
    const int n = static_cast<int>(list.size());
    MarkedRun run;
    if (list[n - 1]._marked && list[0]._marked) {
        run.wraps = true;
        if (marked == n) {
            run.start = n - 1;
            run.end = 0;
            return run;
        }
        int gap = n - 1;
        while (list[gap]._marked) --gap;
        run.start = gap + 1;
        int e = gap - 1;
        while (e > 0 && !list[e]._marked) --e;
        run.end = e;
        return run;
    }
    run.start = n;
    run.end = -1;
    for (int i = 0; i < n; ++i) {
        if (!list[i]._marked) continue;
        run.start = std::min(run.start, i);
        run.end = std::max(run.end, i);
    }
    return run;
}
} // namespace

void BoardOutline::addWorldPoint(const Vec2& P, int kind) {
    if (_cutSide == SIDE_ON_LINE) return;
    _newOutline = _outline;
    for (VertexPoint& v : _newOutline) v._marked = false;
    if (_cutSide != SIDE_OUTSIDE && _cutSide != SIDE_INSIDE) return;

    const bool removeCorner = _cutSide == SIDE_OUTSIDE;
    const int n = static_cast<int>(_newOutline.size());
    int marked = 0;
    for (int i = n - 1; i >= 0; --i) {
        _newOutline[i]._marked = markedByCut(kind, removeCorner, _newOutline[i]._point, P);
        if (_newOutline[i]._marked) ++marked;
    }
    if (marked == 0) return; // the drop was not on the board: nothing to cut

    const VertexList& old = _newOutline;
    auto at = [&old, n](int i) -> const Vec2& { return old[((i % n) + n) % n]._point; };
    const MarkedRun run = findMarkedRun(old, marked);

    // Where the arms (or the line) meet the board. Cutting the corner away reads them from
    // the kept neighbours of the run; keeping the corner reads them from the run's own ends.
    Vec2 A, B;
    if (isCornerKind(kind)) {
        const bool armsLeftOrRightFirst = kind == KIND_LOWER_LEFT || kind == KIND_UPPER_RIGHT;
        Vec2 first, last; // the corners the first and the second arm end on
        if (removeCorner && marked == 1) first = last = at(run.start);
        else if (removeCorner) { first = at(run.start - 1); last = at(run.end + 1); }
        else { first = at(run.start); last = at(run.end); }
        if (armsLeftOrRightFirst) { A = {first.x, P.y}; B = {P.x, last.y}; }
        else { A = {P.x, first.y}; B = {last.x, P.y}; }
    } else {
        const int a = run.wraps ? run.start : run.end;
        const int b = run.wraps ? run.end : run.start;
        const bool horizontal = kind == KIND_HORIZONTAL;
        if (removeCorner) {
            const bool inOrder = horizontal ? at(a).x <= at(b).x : at(a).y <= at(b).y;
            const Vec2& from = inOrder ? at(a - 1) : at(b - 1);
            const Vec2& to = inOrder ? at(b + 1) : at(a + 1);
            if (horizontal) { A = {from.x, P.y}; B = {to.x, P.y}; }
            else { A = {P.x, from.y}; B = {P.x, to.y}; }
        } else if (horizontal) {
            A = {std::min(at(a).x, at(b).x), P.y};
            B = {std::max(at(a).x, at(b).x), P.y};
        } else {
            A = {P.x, std::min(at(a).y, at(b).y)};
            B = {P.x, std::max(at(a).y, at(b).y)};
        }
    }

    // The new corners replace the last corner that goes, in the order that keeps the board
    // counter-clockwise: after the kept corner before them, before the kept corner after.
    VertexList inserted;
    if (removeCorner) inserted = isCornerKind(kind) ? VertexList{A, P, B} : VertexList{A, B};
    else inserted = isCornerKind(kind) ? VertexList{B, P, A} : VertexList{B, A};

    // The corners that stay are the unmarked ones when the corner goes, the marked ones when
    // it stays. One pass instead of removing and inserting in place keeps a cut linear in
    // the size of the board.
    const bool keepMarked = !removeCorner;
    int lastGoing = -1;
    for (int i = n - 1; i >= 0 && lastGoing < 0; --i)
        if (old[i]._marked != keepMarked) lastGoing = i;

    VertexList result;
    result.reserve(static_cast<std::size_t>(n) + inserted.size());
    for (int i = 0; i < n; ++i) {
        if (i == lastGoing) result.insert(result.end(), inserted.begin(), inserted.end());
        else if (old[i]._marked == keepMarked) result.emplace_back(old[i]._point);
    }
    _newOutline = std::move(result);
    _cutPointA = A;
    _cutPointB = B;
}

void BoardOutline::layerToWorldPoint(const std::function<Vec2(const Vec2&)>& toWorld) {
    if (!toWorld) return;
    for (VertexPoint& v : _outline) v._point = toWorld(v._point);
}

void BoardOutline::saveMoreLayersPoint() {
    PiecePolygon piece;
    piece.reserve(_outline.size());
    for (const VertexPoint& v : _outline) piece.push_back(v._point);
    _outlineList.push_back(std::move(piece));
    _extremesList.push_back({_bottomPoint, _rightPoint, _topPoint, _leftPoint});
}

void BoardOutline::restartInit() {
    settingEdgeCenter();
    _levelRect = {Vec2(_leftPoint.x, _bottomPoint.y), Vec2(_rightPoint.x, _bottomPoint.y),
                  Vec2(_rightPoint.x, _topPoint.y), Vec2(_leftPoint.x, _topPoint.y)};
    _levelStartArea = getArea();
}
