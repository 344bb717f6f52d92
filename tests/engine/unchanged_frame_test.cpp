// A window's renderer draws a frame only when it differs from the last one drawn: a static
// screen is drawn once, and whatever changes the picture draws the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixtures.h"

using namespace eng;
using namespace testing_support;

namespace {

class UnchangedFrames : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        renderer = &useRecordingRenderer();
        renderer->setSkipsUnchangedFrames(true);
        scene = runScene();
        box = LayerColor::create(Color4B(200, 40, 40, 255), 100, 100);
        box->setPosition(Vec2(300, 600));
        scene->addChild(box);
    }
    // Frames presented over the next n frames.
    long presentedOver(int n) {
        const long before = renderer->framesPresented();
        runFrames(n);
        return renderer->framesPresented() - before;
    }
    NullRenderer* renderer = nullptr;
    Scene* scene = nullptr;
    LayerColor* box = nullptr;
};

} // namespace

TEST_F(UnchangedFrames, AStaticScreenIsDrawnOnceAndThenNotAgain) {
    EXPECT_EQ(presentedOver(1), 1);
    EXPECT_EQ(presentedOver(120), 0);
    EXPECT_EQ(renderer->framesSkipped(), 120);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1) << "a skipped frame still counts what it would draw";
}

// Each change reaches the picture: the frame after it is drawn, and once it has settled the
// screen is still again.
TEST_F(UnchangedFrames, EveryKindOfChangeDrawsTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int settleFrames;  // frames the change goes on drawing for, at most
    };
    const std::vector<Case> cases = {
        {"a node set by hand", [this] { box->setOpacity(128); }, 1},
        {"an action", [this] { box->runAction(MoveBy::create(0.25f, Vec2(30, 0))); }, 16},
        {"a timer",
         [this] {
             box->scheduleOnce([this](float) { box->setColor(Color3B(0, 200, 0)); }, 0, "recolour");
         },
         1},
        {"a touch",
         [this] {
             auto* l = EventListenerTouchOneByOne::create();
             l->onTouchBegan = [this](Touch*, Event*) {
                 box->setScale(1.5f);
                 return true;
             };
             director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, box);
             touchDown(Vec2(350, 650));
         },
         1},
        {"a key",
         [this] {
             auto* l = EventListenerKeyboard::create();
             l->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { box->setVisible(false); };
             director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, box);
             keyReleased(kBackKey);
         },
         1},
        {"a resize", [this] { director()->setFrameSize(405, 720); }, 1},
        {"a new child", [this] { scene->addChild(LayerColor::create(Color4B(0, 0, 200, 255), 10, 10)); }, 1},
        {"a lost picture", [this] { renderer->invalidate(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_EQ(presentedOver(2), 1);
        c.change();
        EXPECT_EQ(presentedOver(1), 1) << "the frame after the change is drawn";
        presentedOver(c.settleFrames);
        EXPECT_EQ(presentedOver(30), 0) << "and once it has settled, nothing is";
    }
}

TEST_F(UnchangedFrames, ATransitionDrawsEveryFrameOfItsFade) {
    runFrames(2);
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(0, 0, 200, 255), 50, 50));
    director()->replaceScene(TransitionFade::create(0.5f, next));
    EXPECT_GE(presentedOver(30), 28) << "a fade changes the picture every frame";
    presentedOver(5);
    EXPECT_EQ(presentedOver(30), 0);
}

TEST_F(UnchangedFrames, AnOffscreenTargetDrawsEveryFrameUnlessTold) {
    auto offscreen = SdlOffscreenRenderer::create(20, 20);
    ASSERT_NE(offscreen, nullptr);
    EXPECT_FALSE(offscreen->skipsUnchangedFrames());
    for (int i = 0; i < 3; ++i) {
        offscreen->beginFrame(kClear);
        offscreen->endFrame();
    }
    EXPECT_EQ(offscreen->framesPresented(), 3);
}

// A picture read back in the middle of a frame (a window's screenshot) is always drawn, even
// when the frame is the same as the last; and the same quad with another texture, clip or
// clear colour is another frame.
TEST_F(UnchangedFrames, TheRendererTellsFramesApartByEverythingThatReachesThePixels) {
    auto r = SdlOffscreenRenderer::create(20, 20);
    ASSERT_NE(r, nullptr);
    r->setSkipsUnchangedFrames(true);
    RefPtr<Texture2D> red(Texture2D::createWithImage(makeImage(2, 2, [](int, int) { return kRed; })));
    RefPtr<Texture2D> alsoRed(Texture2D::createWithImage(makeImage(2, 2, [](int, int) { return kRed; })));
    struct Frame {
        Texture2D* texture;
        Color4B clear;
        bool clipped;
    };
    auto draw = [&](const Frame& f, bool readBack = false) {
        r->beginFrame(f.clear);
        if (f.clipped) r->pushClip(Rect(0, 0, 10, 10));
        Vertex q[4] = {{{0, 0}, Color4B::WHITE, 0, 1}, {{20, 0}, Color4B::WHITE, 1, 1}, {{20, 20}, Color4B::WHITE, 1, 0},
                       {{0, 20}, Color4B::WHITE, 0, 0}};
        r->addQuad(f.texture, BlendMode::Alpha, q);
        if (f.clipped) r->popClip();
        Image shot;
        if (readBack) shot = r->readPixels();
        r->endFrame();
        return shot;
    };
    const Frame base{red.get(), kClear, false};
    draw(base);
    draw(base);
    EXPECT_FALSE(r->lastFramePresented());
    for (const Frame& changed : {Frame{alsoRed.get(), kClear, false}, Frame{red.get(), kBlue, false}, Frame{red.get(), kClear, true}}) {
        draw(base);
        draw(changed);
        EXPECT_TRUE(r->lastFramePresented());
    }
    draw(base);
    Image shot = draw(base, true);
    EXPECT_TRUE(r->lastFramePresented()) << "a frame read back is drawn and presented";
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.pixelAt(10, 10)[0], 255);
}
