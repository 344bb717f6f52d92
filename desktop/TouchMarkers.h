#pragma once
// What a replay in the window shows of its touches: a ring where the finger is while it is
// down, and a ring that widens and fades where each touch ended, so that a viewer sees where
// the player touched; and a pause sign while the viewer has paused it. Drawn over the game in
// design points; it knows nothing of windows.
#include <vector>

#include "desktop/Script.h"
#include "engine/base/Geometry.h"

namespace eng {
class Renderer;
}

namespace slicefield {

class TouchMarkers {
public:
    // How long, in steps, the dot of a lifted touch stays.
    static constexpr long kFadeSteps = 30;

    // A touch line reached the game at `step`; other lines are ignored.
    void touched(const ScriptCommand& command, long step);
    void draw(eng::Renderer& renderer, long step) const;
    // Two bars on a dark disc at the top of the visible area.
    static void drawPauseSign(eng::Renderer& renderer, const eng::Vec2& visibleOrigin, const eng::Size& visibleSize);

    bool fingerDown() const { return _down; }
    const eng::Vec2& finger() const { return _finger; }

private:
    struct Lift {
        eng::Vec2 at;
        long step = 0;
    };
    bool _down = false;
    eng::Vec2 _finger;
    std::vector<Lift> _lifts;
};

} // namespace slicefield
