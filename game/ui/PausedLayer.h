#pragma once
// The pause overlay over a running game: the mode's name and best level and four buttons,
// resume, restart, main menu and sound. It is lightly dimmed so the board stays visible. The
// play scene stops its balls and pauses the engine when it adds it; resume, restart and main
// menu let the engine go on before they act.
#include "game/ui/BaseLayer.h"

namespace eng {
class MenuItemSprite;
}

class PausedLayer : public BaseLayer {
public:
    static constexpr int kTag = 1225;
    static constexpr float kButtonScale = 0.55f;

    static PausedLayer* create();
    using BaseLayer::init;
    bool init() override;
    void initData();

    void pausedCall();
    void restartCall(eng::Ref* sender);
    void mainCall();
    void soundCall(eng::Ref* sender);

    std::string describe() const override { return "PausedLayer"; }

    bool _soundOn = true;
    eng::MenuItemSprite* _soundItem = nullptr;

private:
    void leaveResumed();
    bool _closed = false;
};
