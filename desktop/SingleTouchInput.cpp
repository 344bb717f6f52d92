/*
 * Reduces SDL's mouse and finger events to one touch at a time and maps window points to design
 * points. handle keeps in _holder who owns the touch: a press is taken only while nobody does, and
 * moves and lifts count only from the owner, until its lift frees the touch. Its answers are in
 * window points, which windowPointToDesign then scales to pixels and hands to the Director.
 */
#include "desktop/SingleTouchInput.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace slicefield {

namespace {

// A finger that slides off the screen keeps being reported past its edge; the touch stays at
// the edge, where the player last saw it.
float onScreen(float normalised) { return std::clamp(normalised, 0.0f, 1.0f); }

} // namespace

std::optional<WindowTouch> SingleTouchInput::handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    using Kind = ScriptCommand::Kind;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _holder != Holder::None)
            return std::nullopt;
        _holder = Holder::Mouse;
        return WindowTouch{Kind::TouchDown, static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    case SDL_MOUSEMOTION:
        // Motion with no button held is dropped here too, because the holder is then None.
        if (e.motion.which == SDL_TOUCH_MOUSEID || _holder != Holder::Mouse) return std::nullopt;
        return WindowTouch{Kind::TouchMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _holder != Holder::Mouse)
            return std::nullopt;
        _holder = Holder::None;
        return WindowTouch{Kind::TouchUp, static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = e.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
        // The finger must match in both device and finger id. The ids left from an earlier touch
        // do no harm, since the holder is checked first.
        const bool mine = _holder == Holder::Finger && f.touchId == _touch && f.fingerId == _finger;
        Kind kind = Kind::TouchMove;
        if (e.type == SDL_FINGERDOWN) {
            if (_holder != Holder::None) return std::nullopt;
            _holder = Holder::Finger;
            _touch = f.touchId;
            _finger = f.fingerId;
            kind = Kind::TouchDown;
        } else if (!mine) {
            return std::nullopt;
        } else if (e.type == SDL_FINGERUP) {
            _holder = Holder::None;
            kind = Kind::TouchUp;
        }
        // In a window 800 points wide, 0.5 gives 400, and 1.2 is held to 1.0 and gives 800.
        return WindowTouch{kind, onScreen(f.x) * windowWidth, onScreen(f.y) * windowHeight};
    }
    default: return std::nullopt;
    }
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

eng::Vec2 windowPointToDesign(SDL_Window* window, const eng::Renderer& renderer, float x, float y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // With 400 points across 800 pixels the scale is 2, so x = 100 becomes pixel 200. A window
    // size of zero falls back to 1 instead of dividing by it.
    const float sx = ww > 0 ? static_cast<float>(renderer.pixelWidth()) / ww : 1;
    const float sy = wh > 0 ? static_cast<float>(renderer.pixelHeight()) / wh : 1;
    return eng::Director::getInstance()->convertFrameToDesign(eng::Vec2(x * sx, y * sy));
}

} // namespace slicefield
