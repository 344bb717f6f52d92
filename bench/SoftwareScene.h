// What the benches of whole screens on the software renderer share: the game's assets loaded
// once (with sounds that play nothing and no first-game tutorial), and a screen run on a
// w x h offscreen software target for `settleFrames` frames before the renderer draws it.
#pragma once

#include <functional>
#include <memory>

#include "bench/BenchGameAssets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/sdl/SdlRenderer.h"

inline void setUpGameForBenchOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::AudioEngine::initialise("null");
    GameDateManager* store = loadGameAssetsForBench();
    store->firstGame(false);
    Common::loadSlicer(180, store->getSelectedSlicer());
}

// The screen made by `make`, run for `settleFrames` frames undrawn, then one frame drawn (so
// every texture of it is uploaded).
inline std::unique_ptr<eng::SdlOffscreenRenderer> runOnSoftware(int w, int h, const std::function<eng::Scene*()>& make,
                                                                int settleFrames) {
    setUpGameForBenchOnce();
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    d->setDesignResolutionSize(750, 1334);
    d->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    GameDateManager::getInstance()->_screenRatio = static_cast<float>(h) / static_cast<float>(w);
    auto renderer = eng::SdlOffscreenRenderer::create(w, h);
    d->runWithScene(make());
    for (int i = 0; i < settleFrames; ++i) d->mainLoop(1.0f / 60);
    d->setRenderer(renderer.get());
    d->mainLoop(1.0f / 60);
    return renderer;
}

inline void stopSoftwareScene() {
    eng::Director::getInstance()->setRenderer(nullptr);
    eng::Director::getInstance()->reset();
}
