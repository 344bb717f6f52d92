// Long games of random cuts. Drops land on a coarse grid, so they keep meeting the rows and
// columns of earlier cuts and of the board's edges; every drop is settled as the modes settle
// it, the kind is random and the side comes from a random ball. After every cut the board
// must still be a sound counter-clockwise axis-parallel polygon whose strip area is its true
// area, whose point test answers as a true point-in-polygon test does, and whose bands (the
// dots' rule) are its strips. The checks here are independent of the board code: a shoelace sum, an edge walk and
// a crossing-number point test.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "engine/base/Random.h"
#include "game/field/BandRule.h"
#include "game/field/BoardOutline.h"
#include "game/field/CutSideJudge.h"
#include "game/field/StripWalk.h"

using eng::Vec2;

namespace {

constexpr float kVisibleWidth = 750, kVisibleHeight = 1334, kRatio = 0.39f;
constexpr float kGridStep = 20;

double shoelace(const VertexList& outline) {
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2& a = outline[i]._point;
        const Vec2& b = outline[(i + 1) % outline.size()]._point;
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice / 2;
}

// Strictly inside by crossing number; a point on an edge is not inside.
bool strictlyInside(const VertexList& outline, const Vec2& p) {
    bool inside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2& a = outline[i]._point;
        const Vec2& b = outline[(i + 1) % outline.size()]._point;
        if (a.y == b.y) {
            if (p.y == a.y && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x)) return false;
            continue;
        }
        if (a.x == b.x && p.x == a.x && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y)) return false;
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

// Whether two axis-parallel edges share any point.
bool edgesTouch(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    return std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <= std::min(std::max(a.x, b.x), std::max(c.x, d.x)) &&
           std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <= std::min(std::max(a.y, b.y), std::max(c.y, d.y));
}

// What is wrong with a board, or nothing.
std::string boardFault(BoardOutline& board) {
    const VertexList& o = board._outline;
    const std::size_t n = o.size();
    if (n < 4) return "fewer than four corners";
    std::map<float, int> perLevel;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = o[i]._point;
        const Vec2& b = o[(i + 1) % n]._point;
        const Vec2& c = o[(i + 2) % n]._point;
        if (o[i]._marked) return "a mark survived at " + std::to_string(i);
        if (a == b) return "duplicate corner at " + std::to_string(i);
        if (a.x != b.x && a.y != b.y) return "slanted edge from corner " + std::to_string(i);
        // Edges turn at every corner: a straight run through a corner would put three
        // corners on one level.
        if ((a.y == b.y) == (b.y == c.y)) return "no turn at corner " + std::to_string((i + 1) % n);
        ++perLevel[a.y];
    }
    for (const auto& [y, count] : perLevel)
        if (count != 2) return std::to_string(count) + " corners on the level y = " + std::to_string(y);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours across the list's end
            if (edgesTouch(o[i]._point, o[i + 1]._point, o[j]._point, o[(j + 1) % n]._point))
                return "edges " + std::to_string(i) + " and " + std::to_string(j) + " meet";
        }
    const double area = shoelace(o);
    if (!(area > 0)) return "not counter-clockwise";
    const double strips = board.getArea();
    if (std::fabs(strips - area) > 1e-4 * area + 1e-2)
        return "strip area " + std::to_string(strips) + " but true area " + std::to_string(area);
    return {};
}

// The board's own point test against the crossing number, at random points of its box.
std::string pointTestFault(const BoardOutline& board) {
    for (int k = 0; k < 8; ++k) {
        Vec2 p(board._minX + eng::rand01() * (board._maxX - board._minX),
               board._minY + eng::rand01() * (board._maxY - board._minY));
        if (board.rectContainPoint(p) != strictlyInside(board._outline, p))
            return "the board test is wrong at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }
    return {};
}

// The band rule (dots, end-screen slices) must find the strips the area and the fill use.
std::string bandFault(const BoardOutline& board) {
    const VertexList sorted = BoardOutline::vecMaxToMin(board._outline);
    if (sorted.size() <= 4) return {};
    std::vector<BoardStrip> strips;
    float left = 3000, right = 0;
    walkStrips(sorted, left, right, [&strips](const BoardStrip& s) { strips.push_back(s); });
    for (std::size_t k = 0; k + 1 < sorted.size() / 2; ++k) {
        BandCorners band{sorted[2 * k]._point, sorted[2 * k + 1]._point, sorted[2 * k + 2]._point,
                         sorted[2 * k + 3]._point};
        BoardOutline::exchangePoint(band.P, band.Q);
        BoardOutline::exchangePoint(band.U, band.V);
        applyBandRule(static_cast<int>(k), band, board.bandExtremes(), left, right);
        if (left != strips[k].left || right != strips[k].right)
            return "band " + std::to_string(k) + " is [" + std::to_string(left) + ", " + std::to_string(right) +
                   "] but its strip is [" + std::to_string(strips[k].left) + ", " + std::to_string(strips[k].right) + "]";
    }
    return {};
}

std::string describe(const VertexList& outline) {
    std::ostringstream out;
    out.precision(9);
    for (const VertexPoint& v : outline) out << "(" << v._point.x << ", " << v._point.y << ") ";
    return out.str();
}

// A ball somewhere on the board; none when the board is a sliver that random points miss.
bool randomPointIn(const BoardOutline& board, Vec2& p) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        p = Vec2(board._minX + eng::rand01() * (board._maxX - board._minX),
                 board._minY + eng::rand01() * (board._maxY - board._minY));
        if (strictlyInside(board._outline, p)) return true;
    }
    return false;
}

void startNewGame(BoardOutline& board) {
    board = BoardOutline();
    board.setUpBoardOutline({kVisibleWidth, kVisibleHeight}, {0, 0}, kRatio);
    board.recordBoardStart();
}

// The level change: the remaining piece grows until its longer side is the full board's
// side, centred on the screen, as the zoom layer carries it.
void zoomToFullSize(BoardOutline& board) {
    board.settingEdgeCenter();
    const Vec2 centre((board._leftPoint.x + board._rightPoint.x) / 2, (board._bottomPoint.y + board._topPoint.y) / 2);
    const float scale = 2 * kRatio * kVisibleWidth /
                        std::max(board._rightPoint.x - board._leftPoint.x, board._topPoint.y - board._bottomPoint.y);
    const Vec2 screenCentre(kVisibleWidth / 2, kVisibleHeight / 2);
    board.layerToWorldPoint([&](const Vec2& p) { return (p - centre) * scale + screenCentre; });
    board.restartInit();
    board.saveMoreLayersPoint();
}

struct GameFigures {
    int cuts = 0, settledDrops = 0, dropsPushedOff = 0, levels = 0, games = 1;
    std::size_t mostCorners = 0;
};

// One long game of random cuts; answers the first fault found, or nothing.
std::string playRandomCuts(uint64_t seed, int cutCount, GameFigures& figures) {
    eng::seedRandom(seed);
    BoardOutline board;
    startNewGame(board);
    const Vec2 gridOrigin = board._boardCorners[0];
    const int gridCells = static_cast<int>((board._boardCorners[1].x - gridOrigin.x) / kGridStep);

    while (figures.cuts < cutCount) {
        // A drop: a grid point, settled, accepted when the board holds it.
        Vec2 drop;
        bool found = false;
        for (int attempt = 0; attempt < 400 && !found; ++attempt) {
            Vec2 touch = gridOrigin + Vec2(kGridStep * static_cast<float>(eng::random(0, gridCells)),
                                           kGridStep * static_cast<float>(eng::random(0, gridCells)));
            drop = board.settleDropPoint(touch);
            found = board.rectContainPoint(drop);
            if (found && drop != touch) ++figures.settledDrops;
            if (!found && drop != touch && board.rectContainPoint(touch)) ++figures.dropsPushedOff;
        }
        Vec2 ball;
        if (!found || !randomPointIn(board, ball)) {
            // Too thin for the grid or for a ball: a new game.
            startNewGame(board);
            ++figures.games;
            continue;
        }
        if (!strictlyInside(board._outline, drop))
            return "the board test took (" + std::to_string(drop.x) + ", " + std::to_string(drop.y) +
                   ") as inside " + describe(board._outline);

        const int kind = eng::random(0, 5);
        board._cutSide = cutSideOf(kind, ball, drop, SIDE_OUTSIDE);
        if (board._cutSide == SIDE_ON_LINE) continue;

        const VertexList before = board._outline;
        board.addWorldPoint(drop, kind);
        board._outline = board._newOutline;
        board._newOutline.clear();
        board.settingEdgeCenter();
        ++figures.cuts;
        figures.mostCorners = std::max(figures.mostCorners, board._outline.size());

        std::string fault = boardFault(board);
        if (fault.empty() && !strictlyInside(board._outline, ball)) fault = "the ball is no longer on the board";
        if (fault.empty()) fault = pointTestFault(board);
        if (fault.empty()) fault = bandFault(board);
        if (!fault.empty()) {
            std::ostringstream out;
            out.precision(9);
            out << fault << "\n  cut " << figures.cuts << ": kind " << kind << ", on a board of " << before.size()
                << " corners, drop (" << drop.x << ", " << drop.y << "), ball (" << ball.x << ", " << ball.y
                << "), side " << board._cutSide << "\n  before: " << describe(before)
                << "\n  after:  " << describe(board._outline);
            return out.str();
        }
        if (board.getArea() <= 0.5f * board._levelStartArea) {
            zoomToFullSize(board);
            ++figures.levels;
            fault = boardFault(board);
            if (!fault.empty()) return "after the zoom: " + fault + "\n  " + describe(board._outline);
        }
    }
    return {};
}

TEST(RandomCuts, EveryCutLeavesASoundBoard) {
    GameFigures total;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        GameFigures figures;
        std::string fault = playRandomCuts(seed, 500, figures);
        ASSERT_TRUE(fault.empty()) << "seed " << seed << ": " << fault;
        total.cuts += figures.cuts;
        total.settledDrops += figures.settledDrops;
        total.dropsPushedOff += figures.dropsPushedOff;
        total.levels += figures.levels;
        total.games += figures.games;
        total.mostCorners = std::max(total.mostCorners, figures.mostCorners);
    }
    // The grid must really make drops meet earlier rows and columns, or this proves little.
    EXPECT_GT(total.settledDrops, total.cuts / 20);
    EXPECT_GT(total.levels, 100);
    std::printf("%d cuts, %d settled drops (%d pushed off the board), %d levels, %d games, up to %zu corners\n",
                total.cuts, total.settledDrops, total.dropsPushedOff, total.levels, total.games, total.mostCorners);
}

} // namespace
