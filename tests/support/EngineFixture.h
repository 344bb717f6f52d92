#pragma once
// A headless director for tests: frame 750 × 1334 (or as given), no renderer, time only
// through frames of exactly 1/60 s. Each test starts on a clean director and, at its end, the
// running scene is left, every resource cache emptied and no engine object may be left alive
// (a leaked Ref fails the test).
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/core/Director.h"

namespace eng {
class NullRenderer;
class Scene;
} // namespace eng

namespace testing_support {

constexpr int kBackKey = static_cast<int>(eng::EventKeyboard::KeyCode::KEY_BACK);

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    EngineFixture();
    ~EngineFixture() override;

    // Frame size in pixels; override to test other screens.
    virtual eng::Size frameSize() const { return {750, 1334}; }
    // Whether the end of the test checks that no engine object is left alive.
    virtual bool checkLeaks() const { return true; }

    void SetUp() override;
    void TearDown() override;

    eng::Director* director() const { return eng::Director::getInstance(); }
    // A new scene, run at once (the first scene) or through a plain replace.
    eng::Scene* runScene();
    void runFrames(int frames);
    // As many frames as make up the seconds (rounded to the nearest frame).
    void runSeconds(float seconds);

    // Input in design points, delivered at the next frame's input step; tap runs one frame
    // between down and up.
    void touchDown(const eng::Vec2& p) { director()->dispatchTouchBegan(p); }
    void touchMove(const eng::Vec2& p) { director()->dispatchTouchMoved(p); }
    void touchUp(const eng::Vec2& p) { director()->dispatchTouchEnded(p); }
    void tap(const eng::Vec2& p);
    void keyReleased(int code) { director()->dispatchKeyReleased(code); }

    // Draws every later frame into a recording null renderer (batches of the last frame).
    eng::NullRenderer& useRecordingRenderer();

private:
    std::unique_ptr<eng::NullRenderer> _renderer;
    long _liveAtStart = 0;
};

} // namespace testing_support
