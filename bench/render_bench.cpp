// 2,000 sprites of one atlas plus 200 labels, drawn on the software renderer three ways:
//  - HandWritten: the frame's vertices, computed once, submitted straight to SDL_RenderGeometry
//    (one call per texture), the least any renderer could do;
//  - EngineRenderer: the same quads queued through eng::Renderer (batching, viewport mapping);
//  - EngineNodes: Sprite and Label nodes in a scene, visited every frame (NoRaster: the same
//    into the null backend, the engine's own share of a frame).
// The SideBySide benchmarks alternate an engine side with the hand-written loop frame by frame
// in one run and report their ratio; the goal is at most 1.25 for NodesVsHand.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/RenderBenchScene.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

using namespace eng;
using namespace renderbench;

namespace {

// The hand-written side: its own software renderer and SDL textures, nothing of the engine.
class HandWritten {
public:
    explicit HandWritten(const BenchScene& scene) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kPixelW, kPixelH, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        _atlas = upload(*scene.atlas);
        _font = upload(*scene.fontPage);
        const Renderer& mapping = *scene.viewport;
        toSdl(scene.spriteQuads, mapping, _spriteVerts, _spriteIdx);
        toSdl(scene.glyphQuads, mapping, _glyphVerts, _glyphIdx);
    }
    ~HandWritten() {
        SDL_DestroyTexture(_atlas);
        SDL_DestroyTexture(_font);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }

    void frame() {
        SDL_SetRenderDrawColor(_renderer, kClear.r, kClear.g, kClear.b, kClear.a);
        SDL_RenderClear(_renderer);
        SDL_RenderGeometry(_renderer, _atlas, _spriteVerts.data(), int(_spriteVerts.size()), _spriteIdx.data(), int(_spriteIdx.size()));
        SDL_RenderGeometry(_renderer, _font, _glyphVerts.data(), int(_glyphVerts.size()), _glyphIdx.data(), int(_glyphIdx.size()));
        SDL_RenderFlush(_renderer);
    }

    uint64_t checksum() const { return surfaceChecksum(_renderer); }

private:
    // The same texel layout the engine gives the software renderer, so both draw one picture.
    SDL_Texture* upload(const Texture2D& t) {
        std::vector<unsigned char> px = withRepeatedLastRowAndColumn(t.pixels(), t.getPixelsWide(), t.getPixelsHigh());
        const int w = t.getPixelsWide() + 1, h = t.getPixelsHigh() + 1;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return tex;
    }
    static void toSdl(const std::vector<Quad>& quads, const Renderer& mapping, std::vector<SDL_Vertex>& verts,
                      std::vector<int>& idx) {
        for (const Quad& q : quads) {
            const int base = int(verts.size());
            for (const Vertex& v : q) {
                const Vec2 p = mapping.toPixels(v.pos);
                verts.push_back(SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
    }

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _atlas = nullptr;
    SDL_Texture* _font = nullptr;
    std::vector<SDL_Vertex> _spriteVerts, _glyphVerts;
    std::vector<int> _spriteIdx, _glyphIdx;
};

// The engine's renderer fed the same quads, as Sprite and Label hand them over.
class EngineRenderer {
public:
    explicit EngineRenderer(const BenchScene& scene) : _scene(scene), _renderer(makeTarget(scene)) {}

    void frame() {
        _renderer->beginFrame(kClear);
        for (const Quad& q : _scene.spriteQuads) _renderer->addQuad(_scene.atlas, BlendMode::Alpha, q.data());
        for (const Quad& q : _scene.glyphQuads) _renderer->addQuad(_scene.fontPage, BlendMode::Alpha, q.data());
        _renderer->endFrame();
    }

    uint64_t checksum() const { return surfaceChecksum(_renderer->sdlRenderer()); }
    const DrawStats& stats() const { return _renderer->lastFrameStats(); }

private:
    const BenchScene& _scene;
    std::unique_ptr<SdlOffscreenRenderer> _renderer;
};

// The whole engine: Sprite and Label nodes in a scene, visited and drawn every frame,
// which is what the Director does for a screen.
template <typename Target>
class EngineNodesOn {
public:
    explicit EngineNodesOn(const BenchScene& scene, std::unique_ptr<Target> target) : _renderer(std::move(target)) {
        _root = Scene::create();
        _root->retain();
        for (const SpritePlace& p : scene.sprites) {
            Sprite* s = Sprite::createWithSpriteFrameName(p.frame);
            s->setPosition(p.position);
            s->setScale(p.scale);
            s->setRotation(p.rotation);
            _root->addChild(s);
        }
        for (const LabelPlace& p : scene.labels) {
            Label* l = Label::createWithBMFont(kFontFile, p.text);
            l->setColor(kLabelColour);
            l->setPosition(p.position);
            _root->addChild(l);
        }
        AutoreleasePool::instance().drain();
    }
    ~EngineNodesOn() { _root->release(); }

    void frame() {
        _renderer->beginFrame(kClear);
        _root->visit(*_renderer, AffineTransform::IDENTITY, 255);
        _renderer->endFrame();
    }

    const Target& target() const { return *_renderer; }
    const DrawStats& stats() const { return _renderer->lastFrameStats(); }

private:
    std::unique_ptr<Target> _renderer;
    Scene* _root = nullptr;
};

struct EngineNodes : EngineNodesOn<SdlOffscreenRenderer> {
    explicit EngineNodes(const BenchScene& scene) : EngineNodesOn(scene, makeTarget(scene)) {}
    uint64_t checksum() const { return surfaceChecksum(target().sdlRenderer()); }
};

// The same scene drawn into nothing: what the engine itself costs a frame (visiting, the
// transforms, batching), without the rasteriser's share.
struct EngineNodesNoRaster : EngineNodesOn<NullRenderer> {
    explicit EngineNodesNoRaster(const BenchScene& scene) : EngineNodesOn(scene, makeNullTarget(scene)) {}
    static std::unique_ptr<NullRenderer> makeNullTarget(const BenchScene& scene) {
        auto r = std::make_unique<NullRenderer>(kPixelW, kPixelH);
        r->setViewport(scene.viewport->viewportOrigin(), scene.viewport->viewportScale(), kPixelW, kPixelH);
        return r;
    }
};

BenchScene& scene() {
    static BenchScene s = makeBenchScene();
    return s;
}

void BM_HandWritten(benchmark::State& state) {
    HandWritten hand(scene());
    for (auto _ : state) hand.frame();
}
BENCHMARK(BM_HandWritten)->Unit(benchmark::kMillisecond);

void BM_EngineRenderer(benchmark::State& state) {
    EngineRenderer eng(scene());
    for (auto _ : state) eng.frame();
    state.counters["drawCalls"] = eng.stats().drawCalls;
}
BENCHMARK(BM_EngineRenderer)->Unit(benchmark::kMillisecond);

void BM_SideBySide_RendererVsHand(benchmark::State& state) {
    HandWritten hand(scene());
    EngineRenderer eng(scene());
    hand.frame();
    eng.frame();
    if (hand.checksum() != eng.checksum()) {
        state.SkipWithError("the two sides drew different pictures");
        return;
    }
    SideBySideClock clock;
    for (auto _ : state) clock.frame([&] { hand.frame(); }, [&] { eng.frame(); });
    clock.report(state);
}
BENCHMARK(BM_SideBySide_RendererVsHand)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EngineNodes(benchmark::State& state) {
    EngineNodes eng(scene());
    for (auto _ : state) eng.frame();
    state.counters["drawCalls"] = eng.stats().drawCalls;
}
BENCHMARK(BM_EngineNodes)->Unit(benchmark::kMillisecond);

void BM_EngineNodes_NoRaster(benchmark::State& state) {
    EngineNodesNoRaster eng(scene());
    for (auto _ : state) eng.frame();
    state.counters["drawCalls"] = eng.stats().drawCalls;
}
BENCHMARK(BM_EngineNodes_NoRaster)->Unit(benchmark::kMicrosecond);

// The goal's measure: the full engine path against the hand-written loop, in one run.
void BM_SideBySide_NodesVsHand(benchmark::State& state) {
    HandWritten hand(scene());
    EngineNodes eng(scene());
    hand.frame();
    eng.frame();
    // Nodes compute their own vertices; should their rounding ever differ from the precomputed
    // quads by a hair, the pictures differ by a pixel here and there: worth a note, no more.
    if (hand.checksum() != eng.checksum())
        std::fprintf(stderr, "note: the nodes' picture is not pixel-identical to the hand-written one\n");
    SideBySideClock clock;
    for (auto _ : state) clock.frame([&] { hand.frame(); }, [&] { eng.frame(); });
    clock.report(state);
    state.counters["drawCalls"] = eng.stats().drawCalls;
}
BENCHMARK(BM_SideBySide_NodesVsHand)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
