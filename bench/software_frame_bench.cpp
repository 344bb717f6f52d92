// One frame of a Classic game on the software renderer (the offscreen target of headless
// screenshots, and a window's renderer on a machine without a GPU), at the default window, the
// design size and a 1080 x 1920 phone. The background is 1242 x 2208 texels: drawn through SDL's
// triangles it is resampled every frame; drawn from its copy at output size it is one memory
// copy. SideBySide alternates the two frame by frame in one run and reports their ratio.
// Goals: at most 0.6 ms at 405 x 720 and 3 ms at 1080 x 1920, and at most 6 times the floor:
// clearing the target and copying one picture of its size onto it, which every frame costs
// at least (BM_SideBySide_FrameVsFloor alternates the two in one run and reports the ratio).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/SoftwareScene.h"
#include "engine/core/Director.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/modes/ClassicGame.h"

namespace {

// A Classic game running on a w x h software target, a second in, every texture drawn once.
std::unique_ptr<eng::SdlOffscreenRenderer> startGame(int w, int h) {
    return runOnSoftware(w, h, [] { return ClassicGame::CreateScene(); }, 60);
}

void stop() { stopSoftwareScene(); }

void BM_SoftwareFrame(benchmark::State& state) {
    auto renderer = startGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) eng::Director::getInstance()->mainLoop(1.0f / 60);
    stop();
}
BENCHMARK(BM_SoftwareFrame)->Args({405, 720})->Args({750, 1334})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Frames alternate with a setting of the renderer off, then on; the counters are each one's
// time per frame, and `ratio` is off's over on's.
void alternate(benchmark::State& state, void (eng::SdlRenderer::*setting)(bool), const char* offName, const char* onName) {
    auto renderer = startGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    using clock = std::chrono::steady_clock;
    double ms[2] = {0, 0};
    for (auto _ : state) {
        for (bool on : {false, true}) {
            ((*renderer).*setting)(on);
            const auto t0 = clock::now();
            eng::Director::getInstance()->mainLoop(1.0f / 60);
            ms[on] += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters[offName] = ms[0] / frames;
    state.counters[onName] = ms[1] / frames;
    state.counters["ratio"] = ms[0] / ms[1];
    stop();
}

// The background through SDL's triangles (as before the copies), then from its copy.
void BM_SideBySide_ResampledVsCopied(benchmark::State& state) {
    alternate(state, &eng::SdlRenderer::setOutputSizeCopies, "resampled_ms", "copied_ms");
}
BENCHMARK(BM_SideBySide_ResampledVsCopied)->Args({405, 720})->Args({750, 1334})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Flat batches through SDL's triangles (as before), then planned (opaque rectangles filled,
// the backdrop under the board's fill not drawn).
void BM_SideBySide_TrianglesVsFlatRects(benchmark::State& state) {
    alternate(state, &eng::SdlRenderer::setFlatRectangles, "triangles_ms", "rects_ms");
}
BENCHMARK(BM_SideBySide_TrianglesVsFlatRects)->Args({405, 720})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The floor: a clear and a copy of an opaque picture of the target's size, nothing else.
class ClearAndCopy {
public:
    ClearAndCopy(int w, int h) : _w(w), _h(h) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4, 200);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        _picture = SDL_CreateTextureFromSurface(_renderer, picture);
        SDL_FreeSurface(picture);
        SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
    }
    ~ClearAndCopy() {
        SDL_DestroyTexture(_picture);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    void frame() {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        const SDL_Rect all{0, 0, _w, _h};
        SDL_RenderCopy(_renderer, _picture, nullptr, &all);
        SDL_RenderFlush(_renderer);
    }

private:
    int _w, _h;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _picture = nullptr;
};

void BM_ClearAndCopyFloor(benchmark::State& state) {
    ClearAndCopy floor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) floor.frame();
}
BENCHMARK(BM_ClearAndCopyFloor)->Args({405, 720})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A Classic frame and the floor at the same size, alternately; `ratio` is frame over floor.
void BM_SideBySide_FrameVsFloor(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto renderer = startGame(w, h);
    ClearAndCopy floor(w, h);
    using clock = std::chrono::steady_clock;
    double frameMs = 0, floorMs = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        eng::Director::getInstance()->mainLoop(1.0f / 60);
        auto t1 = clock::now();
        floor.frame();
        auto t2 = clock::now();
        frameMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        floorMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs / frames;
    state.counters["floor_ms"] = floorMs / frames;
    state.counters["ratio"] = frameMs / floorMs;
    stop();
}
BENCHMARK(BM_SideBySide_FrameVsFloor)->Args({405, 720})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
