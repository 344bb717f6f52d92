/*
 * Puts the shared director into a known state before each test and clears it again afterwards; in
 * between, time moves only when a test runs frames. SetUp ends by recording how many engine
 * objects are alive, and TearDown compares against that number only once scene, renderer, caches
 * and autorelease pool have let go of theirs.
 */
#include "tests/support/EngineFixture.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/resources/ResourceCaches.h"
#include "engine/resources/TextureCache.h"
#include "game/app/ScreenRouting.h"

namespace testing_support {

EngineFixture::EngineFixture() = default;
// Defined here, where NullRenderer is a complete type, because the unique_ptr member has to be
// able to delete it.
EngineFixture::~EngineFixture() = default;

void EngineFixture::SetUp() {
    // The game's "system time" is the frames run, as in headless runs.
    eng::setSystemClock([] {
        eng::Director* d = eng::Director::getInstance();
        return static_cast<double>(d->getTotalFrames()) * d->getAnimationInterval();
    });
    director()->reset();
    director()->setRenderer(nullptr);
    const eng::Size s = frameSize();
    director()->setDesignResolutionSize(750, 1334);
    director()->setFrameSize(s.width, s.height);
    eng::purgeAllResourceCaches();
    eng::AutoreleasePool::instance().drain();
    // As in headless runs: a test that draws decodes what it draws, the others decode nothing.
    eng::TextureCache::getInstance().setDecodeOnDemand(true);
    // As the program's start-up does: the menus reach the modes and the shop through routes.
    installScreenRoutes();
    _liveAtStart = eng::Ref::liveCount();
}

void EngineFixture::TearDown() {
    eng::setSystemClock(nullptr);
    director()->reset();
    // Detached before the next line frees it, so the director never holds a dangling pointer.
    director()->setRenderer(nullptr);
    _renderer.reset();
    eng::purgeAllResourceCaches();
    eng::TextureCache::getInstance().setDecodeOnDemand(false);
    // Objects still waiting in the pool would otherwise count as leaks.
    eng::AutoreleasePool::instance().drain();
    if (checkLeaks()) EXPECT_EQ(eng::Ref::liveCount(), _liveAtStart) << "engine objects leaked by this test";
}

eng::Scene* EngineFixture::runScene() {
    eng::Scene* scene = eng::Scene::create();
    // The first scene costs no frame; a replacement costs one, which matters to tests that count
    // frames.
    if (director()->getRunningScene()) {
        director()->replaceScene(scene);
        runFrames(1);
    } else {
        director()->runWithScene(scene);
    }
    return scene;
}

void EngineFixture::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
}

// Rounding keeps 0.6 s at 36 frames even if the float division lands just under.
void EngineFixture::runSeconds(float seconds) { runFrames(static_cast<int>(std::lround(seconds / kFrame))); }

void EngineFixture::tap(const eng::Vec2& p) {
    touchDown(p);
    runFrames(1);
    touchUp(p);
    runFrames(1);
}

eng::NullRenderer& EngineFixture::useRecordingRenderer() {
    const eng::Size s = frameSize();
    _renderer = std::make_unique<eng::NullRenderer>(static_cast<int>(s.width), static_cast<int>(s.height));
    _renderer->setRecording(true);
    director()->setRenderer(_renderer.get());
    return *_renderer;
}

} // namespace testing_support
