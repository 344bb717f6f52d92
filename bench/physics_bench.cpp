// One physics frame of the game: three steps of 1/180 s with three balls inside a board whose
// outline has 200 wall segments, at the first level's speeds and at the fastest level's.
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

using namespace eng;

namespace {

const PhysicsMaterial kBouncy{10.0f, 1.0f, 0.0f};

// The level-1 board (540 points square) with each side cut into 50 walls, as an outline left
// by many cuts has many short edges.
void addBoard(PhysicsWorld& world) {
    constexpr float left = 105, bottom = 397, side = 540;
    constexpr int perSide = 50;
    std::vector<Vec2> outline;
    const Vec2 corners[] = {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < perSide; ++i)
            outline.push_back(corners[c] + (corners[(c + 1) % 4] - corners[c]) * (float(i) / perSide));
    world.addBody(PhysicsBody::createEdgePolygon(outline.data(), static_cast<int>(outline.size()), kBouncy, 1.0f));
}

void addBall(PhysicsWorld& world, Vec2 at, int level, float vx) {
    PhysicsBody* ball = PhysicsBody::createCircle(10, kBouncy);
    ball->setGravityEnable(false);
    ball->setPosition(at);
    ball->setVelocity(Vec2(vx, (level * 10000.0f + 70000.0f) / vx));
    world.addBody(ball);
}

void BM_PhysicsFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    PhysicsWorld world(nullptr);
    world.setGravity(Vec2(0, -500));
    addBoard(world);
    // The slowest sideways launch is the fastest ball (vx 200 puts the rest into vy), so all
    // three are launched so. Where they meet they trade speed, so the internal steps vary.
    addBall(world, Vec2(300, 600), level, 200);
    addBall(world, Vec2(450, 700), level, -200);
    addBall(world, Vec2(250, 800), level, 200);
    AutoreleasePool::instance().drain();

    long substeps = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            world.step(1.0f / 180);
            substeps += world.getLastSubstepCount();
        }
    }
    state.counters["internal_steps_per_frame"] =
        benchmark::Counter(static_cast<double>(substeps) / static_cast<double>(state.iterations()));
}

} // namespace

BENCHMARK(BM_PhysicsFrame)->Arg(1)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
