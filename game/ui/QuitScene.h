#pragma once
// The quit question, a screen of its own opened by the main menu's back key. Yes ends the
// game; no (or the back key) returns to the main menu. While it is shown the host shows its
// medium rectangle instead of the banner.
#include "game/ui/BaseLayer.h"

namespace eng {
class Scene;
}

class QuitScene : public BaseLayer {
public:
    static eng::Scene* scene();
    static QuitScene* create();
    using BaseLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override;

    void yesCall();
    void noCall();

    std::string describe() const override { return "QuitScene"; }
};
