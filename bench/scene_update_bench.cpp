// One frame of a 5,000-node scene in which every node runs an action: the action pass, the
// per-frame updates and timers, and the visit that hands every sprite's quad to the renderer
// (the null backend, so the figure is the engine's own share of a frame, without rasterising).
// The goal is under 1 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"

using namespace eng;

namespace {

constexpr int kNodes = 5000;
constexpr float kFrame = 1.0f / 60;

RefPtr<Texture2D> atlas() {
    Image image;
    image.initWithRGBA(64, 64, std::vector<unsigned char>(64 * 64 * 4, 255));
    return RefPtr<Texture2D>(Texture2D::createWithImage(image));
}

// Half the nodes move back and forth, half turn for ever, in a few layers.
Scene* buildScene(Texture2D* texture, bool sprites) {
    Scene* scene = Scene::create();
    Layer* layers[4];
    for (Layer*& l : layers) {
        l = Layer::create();
        scene->addChild(l);
    }
    for (int i = 0; i < kNodes; ++i) {
        Node* n = sprites ? static_cast<Node*>(Sprite::createWithTexture(texture, Rect(0, 0, 16, 16)))
                          : Node::create();
        n->setPosition(static_cast<float>(i % 100) * 7.5f, static_cast<float>(i / 100) * 26.0f);
        layers[i % 4]->addChild(n, i % 3);
        if (i % 2 == 0) {
            n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)),
                                                                MoveBy::create(0.5f, Vec2(-20, 0)))));
        } else {
            n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        }
    }
    return scene;
}

void frames(benchmark::State& state, bool sprites) {
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(750, 1334);
    NullRenderer renderer(750, 1334);
    d->setRenderer(&renderer);
    RefPtr<Texture2D> texture = atlas();
    d->runWithScene(buildScene(texture.get(), sprites));
    d->mainLoop(kFrame);
    for (auto _ : state) d->mainLoop(kFrame);
    state.counters["nodes"] = kNodes;
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
    d->reset();
    d->setRenderer(nullptr);
}

void BM_SceneFrame_Sprites(benchmark::State& state) { frames(state, true); }
void BM_SceneFrame_PlainNodes(benchmark::State& state) { frames(state, false); }

} // namespace

BENCHMARK(BM_SceneFrame_Sprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrame_PlainNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
