// A Classic game's cost. One frame's own work while a cut grows (three physics sub-steps of
// 1/180 s, the side judge and the hit test of the ball against the two bars) at level 1 and at
// level 100, where the ball is more than six times faster and the world sub-divides its steps;
// the aim is under 50 µs. And a whole headless game of 30 levels played by a scripted player
// through the director's input, as the headless driver feeds it, without rendering: frames of
// simulation per second and the process's peak memory.
//
// The scripted player is no real player: before each drop it puts the ball in the piece it
// keeps, moving along the cut (at the ball's own speed), so that every straight cut removes
// 56 % of the level and completes it, and the game always reaches level 31. Corner slicers are
// spent on small corner cuts until a straight one comes up.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BenchGameAssets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/LoadSlicer.h"
#include "game/data/GameDateManager.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/EndOfGame.h"

using eng::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60;

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::AudioEngine::initialise("null");
    eng::Director::getInstance()->setFrameSize(750, 1334);
    GameDateManager* store = loadGameAssetsForBench();
    Common::loadSlicer(180, store->getSelectedSlicer());
    store->_screenRatio = 1334.0f / 750.0f;
    // The bench never leaves the game: no end screen is built.
    EndOfGame::setEndSceneMaker([](const PieceList&, const PieceList&, GAME_MODE) { return eng::Scene::create(); });
}

void runFrames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kFrame);
}

// A Classic game (not the first) running with its per-frame loop started.
ClassicGame* startGame() {
    setUpOnce();
    eng::seedRandom(11);
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    GameDateManager::getInstance()->firstGame(false);
    d->runWithScene(ClassicGame::CreateScene());
    runFrames(40);
    return ClassicGame::getInstance();
}

eng::Rect boardBox(const ClassicGame& game) {
    return eng::Rect(game._minX, game._minY, game._maxX - game._minX, game._maxY - game._minY);
}

// The ball at p, moving at its own speed along the axis given.
void steerBall(Ball* ball, const Vec2& p, bool horizontally) {
    eng::PhysicsBody* body = ball->getPhysicsBody();
    const float speed = body->getVelocity().length() > 0 ? body->getVelocity().length() : ball->_velocity.length();
    ball->setPosition(p);
    body->setVelocity(horizontally ? Vec2(speed, 0) : Vec2(0, speed));
}

void BM_ClassicFrameWhileACutGrows(benchmark::State& state) {
    ClassicGame* game = startGame();
    Ball* ball = game->_balls.front();
    const int level = static_cast<int>(state.range(0));
    if (level > 1) {
        GameDateManager::getInstance()->_level = level - 1;
        game->initPhySics();  // level `level`: its walls and its launch speed
        ball->isRun();
    }
    // A horizontal cut through the middle; the ball bounces above it, never touching the bars.
    const eng::Rect box = boardBox(*game);
    game->_slicer->_cutKind = KIND_HORIZONTAL;
    game->_slicer->setPosition(Vec2(box.getMidX(), box.getMidY()));
    steerBall(ball, Vec2(box.getMidX(), box.getMaxY() - 80), true);
    game->dropSlicer();
    runFrames(1);  // the drop's calls: the dots, the cut, the growing bars
    for (auto _ : state) {
        game->update(kFrame);
        game->judgeDirection(kFrame);
        if (!game->_cutInProgress) {
            state.SkipWithError("the ball hit the cut");
            break;
        }
    }
    state.counters["ballSpeed"] = ball->getPhysicsBody()->getVelocity().length();
    state.counters["substeps"] = game->_physicsWorld ? game->_physicsWorld->getLastSubstepCount() : 0;
    eng::Director::getInstance()->reset();
}

// Drops the slicer at p as a player would: pick-up at home, a drag, the release.
int dropAt(ClassicGame* game, const Vec2& p) {
    eng::Director* d = eng::Director::getInstance();
    const Vec2 home = game->_slicerHome;
    const float lift = game->_slicer->getBoundingBox().size.height * 0.7f;
    d->dispatchTouchBegan(home);
    runFrames(1);
    d->dispatchTouchMoved(home + Vec2(0, 60));
    runFrames(1);
    d->dispatchTouchMoved(p - Vec2(0, lift));
    d->dispatchTouchEnded(p - Vec2(0, lift));
    runFrames(1);
    return 3;
}

// The point of the board nearest to `target` on a grid over its box, for a board with notches.
Vec2 nearestOnBoard(ClassicGame* game, const Vec2& target, bool (*allowed)(const Vec2&, const Vec2&), const Vec2& ref) {
    const eng::Rect b = boardBox(*game);
    Vec2 best = target;
    float bestDistance = 1e30f;
    for (int i = 2; i < 19; ++i)
        for (int j = 2; j < 19; ++j) {
            const Vec2 p(b.getMinX() + b.size.width * i / 20.0f + 0.3f, b.getMinY() + b.size.height * j / 20.0f + 0.3f);
            if (!game->rectContainPoint(p) || !allowed(p, ref)) continue;
            const float d = (p - target).lengthSquared();
            if (d < bestDistance) bestDistance = d, best = p;
        }
    return best;
}

bool anywhere(const Vec2&, const Vec2&) { return true; }
bool wellAbove(const Vec2& p, const Vec2& line) { return p.y > line.y + 60; }
bool wellRight(const Vec2& p, const Vec2& line) { return p.x > line.x + 60; }
bool farFrom(const Vec2& p, const Vec2& drop) { return (p - drop).length() > 250; }

// Where the scripted player drops next, with the ball put where that cut keeps it.
Vec2 planDrop(ClassicGame* game) {
    const eng::Rect b = boardBox(*game);
    Ball* ball = game->_balls.front();
    const int kind = game->_slicer->_cutKind;
    if (kind == KIND_HORIZONTAL) {
        const Vec2 p = nearestOnBoard(game, Vec2(b.getMidX(), b.getMinY() + 0.56f * b.size.height), anywhere, {});
        steerBall(ball, nearestOnBoard(game, Vec2(b.getMidX(), b.getMaxY() - 0.1f * b.size.height), wellAbove, p), true);
        return p;
    }
    if (kind == KIND_VERTICAL) {
        const Vec2 p = nearestOnBoard(game, Vec2(b.getMinX() + 0.56f * b.size.width, b.getMidY()), anywhere, {});
        steerBall(ball, nearestOnBoard(game, Vec2(b.getMaxX() - 0.1f * b.size.width, b.getMidY()), wellRight, p), false);
        return p;
    }
    // A small corner cut near the board's corner of that kind, the ball far from it.
    const Vec2 corners[4] = {{b.getMinX(), b.getMinY()}, {b.getMaxX(), b.getMinY()},
                             {b.getMaxX(), b.getMaxY()}, {b.getMinX(), b.getMaxY()}};
    const Vec2 p = nearestOnBoard(game, corners[kind], anywhere, {});
    steerBall(ball, nearestOnBoard(game, Vec2(b.getMidX() * 2 - p.x, b.getMidY() * 2 - p.y), farFrom, p), true);
    return p;
}

void BM_ClassicGameOf30Levels(benchmark::State& state) {
    long frames = 0;
    double seconds = 0;
    int drops = 0;
    for (auto _ : state) {
        ClassicGame* game = startGame();
        GameDateManager* store = GameDateManager::getInstance();
        const auto start = std::chrono::steady_clock::now();
        int misses = 0;
        int lastLevel = store->_level;
        long levelFrames = 0;
        while (store->_level <= 30 && misses < 20 && levelFrames < 60 * 120) {
            if (store->_level != lastLevel) {
                lastLevel = store->_level;
                levelFrames = 0;
            }
            game->_balls.front()->setLife(99);  // the scripted player never runs out of lives
            if (!game->_nextFlag) {
                runFrames(1);
                ++frames;
                ++levelFrames;
                continue;
            }
            const Vec2 p = planDrop(game) + Vec2(3.7f, 2.9f) * static_cast<float>(misses);
            if (!game->rectContainPoint(p)) {
                ++misses;  // a notched board lacks this corner: the player is handed a new slicer, as the garbage tool would
                game->_slicer->cuttingType(game->_slicerHome);
                continue;
            }
            frames += dropAt(game, p);
            levelFrames += 3;
            // A drop the board refused (a point in a notch's corner): the next one is moved a little.
            if (game->_cutInProgress) misses = 0;
            else ++misses;
            ++drops;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (store->_level <= 30) state.SkipWithError("the scripted game did not reach level 31");
        eng::Director::getInstance()->reset();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["drops"] = drops;
    state.counters["simFPS"] = frames / seconds;
    state.counters["peakRSS_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_ClassicFrameWhileACutGrows)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicGameOf30Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
