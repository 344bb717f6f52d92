// What the play scene does at the end of a cut and in every frame, against the board's size
// (staircase boards of 8, 64 and 512 corners; a board keeps its corners from level to level):
// the redraw that adopts the cut (outline, extremes, fill strips), the rebuilt edge body of a
// level start, and one frame of a play scene with a ball: three physics sub-steps, the
// scheduler and the visit into the null renderer. Also the dot grid of a drop on the full
// level-1 board (144 sprites) and the start of a cut animation. The aim is that none of these
// costs a noticeable share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchGameAssets.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/LoadSlicer.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"

using eng::Vec2;

namespace {

constexpr float kStep = 1;

class BenchField : public GameScene {
public:
    static BenchField* create() {
        auto* f = new BenchField();
        if (f->init()) {
            f->autorelease();
            return f;
        }
        delete f;
        return nullptr;
    }
};

// The engine and the game's services, once per program.
void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Director::getInstance()->setFrameSize(750, 1334);
    GameDateManager* store = loadGameAssetsForBench();
    Common::loadSlicer(180, store->getSelectedSlicer());
    store->_screenRatio = 1334.0f / 750.0f;
    store->_curScreen = MODE_CLASSIC;
}

// A running play scene whose board is a staircase of n corners inside the level-1 square:
// a floor and (n - 2) / 2 steps climbing leftwards from its right end.
BenchField* startField(int corners) {
    setUpOnce();
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    eng::Scene* scene = eng::PhysicsWorld::createScene();
    BenchField* field = BenchField::create();
    scene->addChild(field);
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);

    if (corners > 4) {
        const Vec2 c0 = field->_boardCorners[0];
        const float right = field->_boardCorners[1].x;
        const int steps = (corners - 2) / 2;
        VertexList stairs;
        stairs.emplace_back(c0);
        for (int i = 0; i < steps; ++i) {
            const float x = right - kStep * static_cast<float>(i);
            stairs.emplace_back(Vec2(x, c0.y + kStep * static_cast<float>(i)));
            stairs.emplace_back(Vec2(x, c0.y + kStep * static_cast<float>(i + 1)));
        }
        stairs.emplace_back(Vec2(c0.x, c0.y + kStep * static_cast<float>(steps)));
        field->_outline = stairs;
        field->initClipLayer();
        field->reInitEdges();
    }
    return field;
}

void stopField() {
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->setRenderer(nullptr);
}

void BM_RedrawAfterACut(benchmark::State& state) {
    BenchField* field = startField(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field->_newOutline = field->_outline;  // a pending cut to adopt
        field->initClipLayer();
        benchmark::DoNotOptimize(field->_fillNode);
    }
    state.SetComplexityN(state.range(0));
    stopField();
}

void BM_RebuildTheWalls(benchmark::State& state) {
    BenchField* field = startField(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field->reInitEdges();
        benchmark::DoNotOptimize(field->_edgeBody);
    }
    state.SetComplexityN(state.range(0));
    stopField();
}

void BM_FrameWithABall(benchmark::State& state) {
    BenchField* field = startField(static_cast<int>(state.range(0)));
    eng::NullRenderer renderer(750, 1334);
    eng::Director* d = eng::Director::getInstance();
    d->setRenderer(&renderer);
    eng::PhysicsWorld* world = field->getScene()->getPhysicsWorld();
    world->setAutoStep(false);
    field->addBallToLayer(field->_bottomPoint + Vec2(0, 20));
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) world->step(1.0f / 180);
        d->mainLoop(1.0f / 60);
    }
    state.SetComplexityN(state.range(0));
    stopField();
}

void BM_DotGridOfADrop(benchmark::State& state) {
    BenchField* field = startField(4);
    for (auto _ : state) {
        field->createDots();
        benchmark::DoNotOptimize(field->_dots.data());
        eng::AutoreleasePool::instance().drain();  // as the end of a frame does
    }
    state.counters["dots"] = static_cast<double>(field->_dots.size());
    stopField();
}

void BM_StartACutAnimation(benchmark::State& state) {
    BenchField* field = startField(4);
    CuttingSprite* slicer = CuttingSprite::create(CUT_ACROSS);
    field->addChild(slicer);
    slicer->setPosition((field->_boardCorners[0] + field->_boardCorners[2]) * 0.5f);
    field->_cutSide = SIDE_OUTSIDE;
    field->addWorldPoint(slicer);
    for (auto _ : state) {
        field->setProgressTimer(slicer, false);
        benchmark::DoNotOptimize(field->getChildByTag(TAG_CUT_BAR_1));
        eng::AutoreleasePool::instance().drain();
    }
    stopField();
}

BENCHMARK(BM_RedrawAfterACut)->RangeMultiplier(8)->Range(8, 512)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildTheWalls)->RangeMultiplier(8)->Range(8, 512)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithABall)->RangeMultiplier(8)->Range(8, 512)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DotGridOfADrop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartACutAnimation)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
