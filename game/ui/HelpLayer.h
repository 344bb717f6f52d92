#pragma once
// The help screen: one full-screen picture. Any touch or the back key closes it, into the
// first game (with its tutorial) while that is still pending, otherwise back to the main menu.
// It closes once: a tap together with the back key, or two fingers, leave a single time.
#include "game/ui/BaseLayer.h"

namespace eng {
class Scene;
}

class HelpLayer : public BaseLayer {
public:
    static eng::Scene* scene();
    static HelpLayer* create();
    using BaseLayer::init;
    bool init() override;

    // Starts closing and answers false: the touch itself is not claimed.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override;

    void closeCall();

    std::string describe() const override { return "HelpLayer"; }
};
