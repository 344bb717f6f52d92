#pragma once
// A headless game for the menu screens' tests: the generated pictures and fonts loaded as the
// loading screen leaves them, a fresh data store on first-launch defaults, the null sound
// player, a recording host, the menus' overlays plugged into the play scenes, and a screen of
// any shape.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingHost.h"

namespace testing_support {

class MenusFixture : public EngineFixture {
protected:
    eng::Size frameSize() const override { return _frame; }
    void SetUp() override;
    void TearDown() override;

    // A screen of that many pixels; the data store's ratio follows, as the loading screen
    // records it. Call before building a screen.
    void useScreen(float widthPx, float heightPx);
    // 1 English, 0 Chinese (the stored setting and the device's language).
    void useLanguage(int language);

    // Runs the scene as the first scene, or fades over to it, and lets a fade end.
    void show(eng::Scene* scene);
    // Frames until no scene change is pending or running (at most two seconds).
    void settle();

    // The first node of type T under root (root included), in drawing order.
    template <class T>
    static T* find(eng::Node* root) {
        if (!root) return nullptr;
        if (auto* hit = dynamic_cast<T*>(root)) return hit;
        for (eng::Node* child : root->getChildren())
            if (T* hit = find<T>(child)) return hit;
        return nullptr;
    }
    template <class T>
    T* running() const {
        return find<T>(director()->getRunningScene());
    }
    // The name the dump gives the running screen ("MainGameScene", "Transition").
    static std::string screenName();

    // Times the effect was played since the last clear.
    static int plays(const std::string& file);
    static int buttonSounds() { return plays("sounds/button.wav"); }
    static void clearSounds();

    // Taps the centre of a node's box (as drawn on screen).
    void tapNode(eng::Node* node);
    // The centre of a node's box in screen points.
    static eng::Vec2 screenCentre(eng::Node* node);

    std::unique_ptr<testsupport::RecordingHost> host;

private:
    eng::Size _frame{750, 1334};
    std::vector<std::string> _savedPaths;
};

} // namespace testing_support
