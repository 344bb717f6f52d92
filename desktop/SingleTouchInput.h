#pragma once
// SDL's pointer events as the game's one touch, for every host that has a screen: the desktop
// window, the page and the library a phone loads. A finger (coordinates normalised to the
// window) or the left mouse button is the touch; while it is down, a second finger or the
// mouse is ignored until it lifts. Mouse events that SDL makes up from a finger, and finger
// events it makes up from the mouse, are dropped, so one tap is never counted twice.
#include <SDL.h>

#include <optional>

#include "desktop/Script.h"
#include "engine/base/Geometry.h"

namespace eng {
class Renderer;
}

namespace slicefield {

// A touch in window coordinates (SDL's window points, y down).
struct WindowTouch {
    ScriptCommand::Kind kind = ScriptCommand::Kind::TouchDown;  // TouchDown, TouchMove or TouchUp
    float x = 0, y = 0;
};

class SingleTouchInput {
public:
    // The touch the event makes, if any. windowWidth / windowHeight: the window's size in
    // points, which a finger's normalised position is scaled by.
    std::optional<WindowTouch> handle(const SDL_Event& e, int windowWidth, int windowHeight);
    bool down() const { return _holder != Holder::None; }

private:
    enum class Holder { None, Mouse, Finger };
    Holder _holder = Holder::None;
    SDL_TouchID _touch = 0;
    SDL_FingerID _finger = 0;
};

// Esc, Backspace and the phone's back button are the game's back key.
bool isBackKey(SDL_Keycode key);

// A window point as a design point: the drawable may have more pixels than the window has
// points (a high-density screen, a page's canvas).
eng::Vec2 windowPointToDesign(SDL_Window* window, const eng::Renderer& renderer, float x, float y);

} // namespace slicefield
