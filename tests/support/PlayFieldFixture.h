#pragma once
// A headless director with what a play scene needs: an in-memory store written with the
// first-launch defaults, the null audio player (so a test can ask what was played), the
// generated assets with both atlases, the background frame and the selected slicer's
// picture, and the screen ratio of the frame. A test derives a scene from GameScene (or a
// mode) and runs it with startScene.
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/field/GameScene.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// The play field with no mode on top, for tests of the field itself.
class BarePlayField : public GameScene {
public:
    static BarePlayField* create();
    std::string describe() const override { return "BarePlayField"; }

    // Stand-ins for a mode's pause overlay, when a test sets them.
    std::function<eng::Node*()> makeOverlay;
    std::function<void(eng::Node* overlay)> resumeOverlay;
    eng::Node* createPauseOverlay() override { return makeOverlay ? makeOverlay() : nullptr; }
    void resumeThroughOverlay(eng::Node* overlay) override {
        if (resumeOverlay) resumeOverlay(overlay);
        else GameScene::resumeThroughOverlay(overlay);
    }
};

class PlayFieldFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A scene with a physics world holding a new T (T::create()), run at once and given one
    // frame, so that it has entered and its touches are open. Null when T::create fails.
    template <class T>
    T* startScene() {
        eng::Scene* scene = eng::PhysicsWorld::createScene();
        T* layer = T::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        director()->runWithScene(scene);
        runFrames(1);
        return layer;
    }

    // The files played through the null audio player since the last clear, in order.
    static std::vector<std::string> playedSounds();
    static void clearSounds();
    // How many times the file was played since the last clear.
    static int timesPlayed(const std::string& file);

private:
    std::vector<std::string> _savedPaths;
};

} // namespace testing_support
