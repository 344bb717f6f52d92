// The board's cost against its size: a cut, the area, the point test and the drop settling on
// staircase boards of 8, 64 and 512 corners (a board keeps its corners from level to level,
// so long games reach large ones). The aim is a cut and an area under 20 µs at 512 corners.
#include <benchmark/benchmark.h>

#include "game/field/BoardOutline.h"

using eng::Vec2;

namespace {

constexpr float kStep = 2;

// A board of n corners (n even, at least 6): a 1000-wide floor and a staircase of
// (n - 2) / 2 steps climbing leftwards from its right end, every level holding two corners.
BoardOutline staircase(int corners) {
    const int steps = (corners - 2) / 2;
    BoardOutline board;
    board._outline.emplace_back(Vec2(0, 0));
    for (int i = 0; i < steps; ++i) {
        const float x = 1000 - kStep * static_cast<float>(i);
        board._outline.emplace_back(Vec2(x, kStep * static_cast<float>(i)));
        board._outline.emplace_back(Vec2(x, kStep * static_cast<float>(i + 1)));
    }
    board._outline.emplace_back(Vec2(0, kStep * static_cast<float>(steps)));
    board.settingEdgeCenter();
    return board;
}

float midHeight(const BoardOutline& board) { return (board._minY + board._maxY) / 2 + 0.5f; }

void BM_CutStraightThroughTheMiddle(benchmark::State& state) {
    BoardOutline board = staircase(static_cast<int>(state.range(0)));
    board._cutSide = SIDE_OUTSIDE;
    const Vec2 drop(1.5f, midHeight(board));
    for (auto _ : state) {
        board.addWorldPoint(drop, KIND_HORIZONTAL);
        benchmark::DoNotOptimize(board._newOutline.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_CutCornerKeptAtTheMiddle(benchmark::State& state) {
    BoardOutline board = staircase(static_cast<int>(state.range(0)));
    board._cutSide = SIDE_INSIDE;
    const Vec2 drop(1.5f, midHeight(board));
    for (auto _ : state) {
        board.addWorldPoint(drop, KIND_LOWER_RIGHT);
        benchmark::DoNotOptimize(board._newOutline.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_GetArea(benchmark::State& state) {
    BoardOutline board = staircase(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(board.getArea());
    state.SetComplexityN(state.range(0));
}

void BM_RectContainPoint(benchmark::State& state) {
    BoardOutline board = staircase(static_cast<int>(state.range(0)));
    const Vec2 p(10.5f, midHeight(board));
    for (auto _ : state) benchmark::DoNotOptimize(board.rectContainPoint(p));
    state.SetComplexityN(state.range(0));
}

void BM_SettleDropPoint(benchmark::State& state) {
    BoardOutline board = staircase(static_cast<int>(state.range(0)));
    const Vec2 p(1000 - kStep * 3, kStep * 5); // on a corner's column and a corner's row
    for (auto _ : state) benchmark::DoNotOptimize(board.settleDropPoint(p));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CutStraightThroughTheMiddle)->RangeMultiplier(8)->Range(8, 512)->Complexity();
BENCHMARK(BM_CutCornerKeptAtTheMiddle)->RangeMultiplier(8)->Range(8, 512)->Complexity();
BENCHMARK(BM_GetArea)->RangeMultiplier(8)->Range(8, 512)->Complexity();
BENCHMARK(BM_RectContainPoint)->RangeMultiplier(8)->Range(8, 512)->Complexity();
BENCHMARK(BM_SettleDropPoint)->RangeMultiplier(8)->Range(8, 512)->Complexity();

} // namespace

BENCHMARK_MAIN();
