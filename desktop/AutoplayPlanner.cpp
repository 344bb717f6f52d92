#include "desktop/AutoplayPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/field/BoardOutline.h"
#include "game/field/CutKinds.h"
#include "game/field/CutSideJudge.h"
#include "game/field/GameScene.h"
#include "game/modes/TrioCutVote.h"

namespace slicefield {

namespace {

constexpr int kSubSteps = 3;           // the modes step the world three times a frame
constexpr float kFrame = 1.0f / 60;
constexpr float kWallRadius = 1.5f;    // the walls' own thickness, roughly
constexpr float kBarHalfWidth = 1.5f;  // a growing bar is about two points thick
// How far off the prediction may be after t seconds: bounces off corners and the walls'
// rounding make the followed ball drift from the real one.
float uncertainty(float t, float caution) { return caution * (8.0f + 45.0f * t); }

struct Edge {
    bool vertical;
    float at, from, to;  // x (vertical) or y (horizontal), and the span along the edge
};

std::vector<Edge> edgesOf(const VertexList& outline) {
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const eng::Vec2 a = outline[i]._point, b = outline[(i + 1) % outline.size()]._point;
        if (std::fabs(a.x - b.x) < 1e-3f) edges.push_back({true, a.x, std::min(a.y, b.y), std::max(a.y, b.y)});
        else edges.push_back({false, a.y, std::min(a.x, b.x), std::max(a.x, b.x)});
    }
    return edges;
}

// One sub-step of a ball: move, then flip the component that carries it into a wall it touches.
void advance(eng::Vec2& p, eng::Vec2& v, float r, const std::vector<Edge>& edges, float dt) {
    p += v * dt;
    const float reach = r + kWallRadius;
    for (const Edge& e : edges) {
        if (e.vertical) {
            if (p.y < e.from || p.y > e.to) continue;
            float gap = e.at - p.x;
            if (std::fabs(gap) < reach && gap * v.x > 0) v.x = -v.x;
        } else {
            if (p.x < e.from || p.x > e.to) continue;
            float gap = e.at - p.y;
            if (std::fabs(gap) < reach && gap * v.y > 0) v.y = -v.y;
        }
    }
}

constexpr float kSliver = 24.0f;

float nearestWall(const std::vector<Edge>& edges, const eng::Vec2& p) {
    float best = std::numeric_limits<float>::infinity();
    for (const Edge& e : edges) {
        const float along = e.vertical ? p.y : p.x, across = e.vertical ? p.x : p.y;
        const float beyond = std::max({e.from - along, along - e.to, 0.0f});
        best = std::min(best, std::hypot(beyond, across - e.at));
    }
    return best;
}

struct Arm {
    bool horizontal;
    float length;  // signed, along +x or +y
};

// The two arms of a cut of `kind` at P that meets the board at A and B.
std::pair<Arm, Arm> armsOf(int kind, const eng::Vec2& P, const eng::Vec2& A, const eng::Vec2& B) {
    switch (kind) {
    case KIND_LOWER_LEFT: return {{true, A.x - P.x}, {false, B.y - P.y}};
    case KIND_LOWER_RIGHT: return {{false, A.y - P.y}, {true, B.x - P.x}};
    case KIND_UPPER_RIGHT: return {{true, A.x - P.x}, {false, B.y - P.y}};
    case KIND_UPPER_LEFT: return {{false, A.y - P.y}, {true, B.x - P.x}};
    case KIND_HORIZONTAL: return {{true, A.x - P.x}, {true, B.x - P.x}};
    default: return {{false, A.y - P.y}, {false, B.y - P.y}};
    }
}

// The gap between a ball's box and an arm grown to `grown` of its length (negative: they touch).
float gapToArm(const eng::Vec2& ball, float r, const eng::Vec2& P, const Arm& arm, float grown) {
    float x0 = P.x, x1 = P.x, y0 = P.y - kBarHalfWidth, y1 = P.y + kBarHalfWidth;
    if (arm.horizontal) {
        x0 = std::min(P.x, P.x + arm.length * grown);
        x1 = std::max(P.x, P.x + arm.length * grown);
    } else {
        x0 = P.x - kBarHalfWidth;
        x1 = P.x + kBarHalfWidth;
        y0 = std::min(P.y, P.y + arm.length * grown);
        y1 = std::max(P.y, P.y + arm.length * grown);
    }
    float dx = std::max({x0 - (ball.x + r), (ball.x - r) - x1, 0.0f});
    float dy = std::max({y0 - (ball.y + r), (ball.y - r) - y1, 0.0f});
    if (dx == 0 && dy == 0) {
        // Overlapping boxes: how deep, as a negative gap.
        return -std::min(std::min(x1 - (ball.x - r), (ball.x + r) - x0), std::min(y1 - (ball.y - r), (ball.y + r) - y0));
    }
    return std::max(dx, dy);
}

// How far a ball is from the line of either arm: a ball sitting on it leaves the side undecided.
float gapToLines(const eng::Vec2& ball, const eng::Vec2& P, int kind) {
    if (kind == KIND_HORIZONTAL) return std::fabs(ball.y - P.y);
    if (kind == KIND_VERTICAL) return std::fabs(ball.x - P.x);
    return std::min(std::fabs(ball.x - P.x), std::fabs(ball.y - P.y));
}

} // namespace

std::vector<std::vector<eng::Vec2>> predictBalls(const VertexList& outline, const std::vector<PlannedBall>& balls,
                                                 int frames) {
    const std::vector<Edge> edges = edgesOf(outline);
    std::vector<std::vector<eng::Vec2>> paths(balls.size());
    std::vector<eng::Vec2> p, v;
    for (const PlannedBall& b : balls) {
        p.push_back(b.position);
        v.push_back(b.velocity);
    }
    for (std::size_t i = 0; i < balls.size(); ++i) paths[i].push_back(p[i]);
    for (int f = 0; f < frames; ++f) {
        for (int s = 0; s < kSubSteps; ++s) {
            for (std::size_t i = 0; i < balls.size(); ++i) advance(p[i], v[i], balls[i].radius, edges, kFrame / kSubSteps);
            // Balls of one mass bounce off each other fully elastic: they swap the parts of
            // their velocities along the line between them.
            for (std::size_t i = 0; i < balls.size(); ++i) {
                for (std::size_t j = i + 1; j < balls.size(); ++j) {
                    eng::Vec2 d = p[j] - p[i];
                    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
                    if (dist <= 0 || dist >= balls[i].radius + balls[j].radius) continue;
                    const eng::Vec2 n = d * (1.0f / dist);
                    const float vi = v[i].x * n.x + v[i].y * n.y, vj = v[j].x * n.x + v[j].y * n.y;
                    if (vi - vj <= 0) continue;  // already parting
                    v[i] += n * (vj - vi);
                    v[j] += n * (vi - vj);
                }
            }
        }
        for (std::size_t i = 0; i < balls.size(); ++i) paths[i].push_back(p[i]);
    }
    return paths;
}

std::optional<DropChoice> planDrop(const PlanRequest& q) {
    if (q.outline.size() < 4 || q.balls.empty()) return std::nullopt;
    BoardOutline board;
    board._outline = q.outline;
    board.settingEdgeCenter();
    const float startArea = BoardOutline(board).getArea();
    // A board off every screen (the game broke it) leaves nothing to aim at; a float grid over
    // it would never end.
    const float spanX = board._maxX - board._minX, spanY = board._maxY - board._minY;
    if (!std::isfinite(spanX) || !std::isfinite(spanY) || spanX > 10000 || spanY > 10000 || q.grid <= 0)
        return std::nullopt;

    // The longest cut crosses the board's box once: follow the balls that far past the drop.
    const float span = std::max(board._maxX - board._minX, board._maxY - board._minY);
    const int horizon = q.delayFrames + static_cast<int>(std::ceil(GameScene::armGrowTime(span, q.quick) * 60)) + 2;
    const auto paths = predictBalls(q.outline, q.balls, horizon);

    const std::vector<Edge> boardEdges = edgesOf(q.outline);
    std::optional<DropChoice> best;
    float bestScore = -std::numeric_limits<float>::infinity();
    const int columns = static_cast<int>(spanX / q.grid), rows = static_cast<int>(spanY / q.grid);
    for (int i = 0; i <= columns; ++i) {
        const float x = board._minX + q.grid * (i + 0.5f);
        for (int j = 0; j <= rows; ++j) {
            const float y = board._minY + q.grid * (j + 0.5f);
            eng::Vec2 P = board.settleDropPoint(eng::Vec2(x, y));
            if (!board.rectContainPoint(P)) continue;
            // Too near a wall the cut leaves a sliver of board no wider than a ball.
            if (q.caution >= 0 && nearestWall(boardEdges, P) < kSliver) continue;
            for (int kind : q.kinds) {
                board._cutSide = SIDE_OUTSIDE;
                board.addWorldPoint(P, kind);
                const auto [arm1, arm2] = armsOf(kind, P, board._cutPointA, board._cutPointB);
                const float t1 = GameScene::armGrowTime(arm1.length, q.quick);
                const float t2 = GameScene::armGrowTime(arm2.length, q.quick);
                const float tEnd = std::max(t1, t2);
                const int endFrame = std::min(horizon, q.delayFrames + static_cast<int>(std::ceil(tEnd * 60)) + 1);

                float clearance = std::numeric_limits<float>::infinity();
                for (int f = q.delayFrames; f <= endFrame && clearance > 0; ++f) {
                    const float t = (f - q.delayFrames) * kFrame;
                    const float g1 = t1 > 0 ? std::min(1.0f, t / t1) : 1.0f;
                    const float g2 = t2 > 0 ? std::min(1.0f, t / t2) : 1.0f;
                    for (std::size_t b = 0; b < paths.size(); ++b) {
                        const float r = q.balls[b].radius;
                        const float gap = std::min(gapToArm(paths[b][f], r, P, arm1, g1), gapToArm(paths[b][f], r, P, arm2, g2));
                        clearance = std::min(clearance, gap - uncertainty(t, q.caution));
                    }
                }
                if (clearance <= 0 && q.caution >= 0) continue;

                // The side at the end of the growth decides the piece that goes.
                std::vector<eng::Vec2> atEnd;
                bool decided = true;
                for (std::size_t b = 0; b < paths.size(); ++b) {
                    atEnd.push_back(paths[b][endFrame]);
                    if (gapToLines(paths[b][endFrame], P, kind) < q.balls[b].radius + uncertainty(tEnd, q.caution)) decided = false;
                }
                if (!decided && q.caution >= 0) continue;
                int side = q.majoritySide ? trioCutSideOf(kind, atEnd, P, SIDE_OUTSIDE)
                                          : cutSideOf(kind, atEnd.front(), P, SIDE_OUTSIDE);
                if (side == SIDE_ON_LINE) continue;
                board._cutSide = side;
                board.addWorldPoint(P, kind);
                BoardOutline kept;
                kept._outline = board._newOutline;
                const float removed = startArea - kept.getArea();
                if (removed <= 1) continue;

                // Past what completes the level, a safer cut beats a bigger one.
                const float useful = q.neededArea > 0 ? std::min(removed, q.neededArea * 1.02f) : removed;
                const float score = useful + 40.0f * std::min(clearance, 60.0f);
                if (score > bestScore) {
                    bestScore = score;
                    best = DropChoice{P, kind, removed, clearance};
                }
            }
        }
    }
    return best;
}

} // namespace slicefield
