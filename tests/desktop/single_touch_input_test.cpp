// SDL's pointer events through the one touch path the window, the page and the library share.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "desktop/SingleTouchInput.h"

namespace {

using slicefield::ScriptCommand;
using slicefield::SingleTouchInput;

// Hand-made SDL events go through a SingleTouchInput, and the touches that come out are joined
// into one string and compared with the expected one. fingerEvent and mouseEvent build the events,
// touchesFrom runs a list of them, and the table in the test holds the cases. Finger positions are
// fractions of the window and mouse positions are pixels, but both come out as pixels of this 400
// by 800 window. The order of events in a case matters, because whichever pointer went down first
// holds the touch until it lifts.
constexpr int kTouchWindowWidth = 400, kTouchWindowHeight = 800;

// A finger at 0.5, 0.5 stands for pixel 200,400. Finger id and touch device together say which
// finger it is, so two events belong to one drag only if both match.
SDL_Event fingerEvent(Uint32 type, float x, float y, SDL_FingerID id = 0, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL_Event is a union and its motion and button parts are laid out differently, so the type
// decides which part is filled. Passing SDL_TOUCH_MOUSEID as which marks an event as made up from
// a finger.
SDL_Event mouseEvent(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// What reaches the game, one word a touch: "down 200,400".
std::string touchesFrom(const std::vector<SDL_Event>& events) {
    // One object for the whole list, since it has to remember who holds the touch; a new one for
    // each call keeps a case from inheriting a touch left open by another.
    SingleTouchInput input;
    std::string out;
    for (const SDL_Event& e : events) {
        const auto t = input.handle(e, kTouchWindowWidth, kTouchWindowHeight);
        // An ignored event adds nothing, so the expected strings show dropped events by their
        // absence.
        if (!t) continue;
        const char* kind = t->kind == ScriptCommand::Kind::TouchDown ? "down" : t->kind == ScriptCommand::Kind::TouchMove ? "move" : "up";
        // The cast cuts off fractions, which is harmless here: the finger positions that get
        // through are quarters of the window or are held at its edge, so they give whole pixels.
        out += (out.empty() ? "" : " ") + std::string(kind) + " " + std::to_string(static_cast<int>(t->x)) + "," +
               std::to_string(static_cast<int>(t->y));
    }
    return out;
}

struct TouchCase {
    const char* name;
    std::vector<SDL_Event> events;
    const char* expected;
};

TEST(SingleTouchInput, FingersAndTheMouseMakeOneTouchAtATime) {
    // With two fingers, finger 1's down, motion and up all vanish while finger 0 holds the touch;
    // once finger 0 lifts at 200,400, a new down from finger 1 counts and gives 200,600. Past the
    // edge, 1.3 of the width would be 520 and becomes 400, and -0.2 of the height becomes 0. A
    // button release whose press was ignored gives no "up" either.
    const TouchCase cases[] = {
        {"a tap", {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f), fingerEvent(SDL_FINGERUP, 0.5f, 0.5f)}, "down 200,400 up 200,400"},
        {"a drag",
         {fingerEvent(SDL_FINGERDOWN, 0.25f, 0.75f), fingerEvent(SDL_FINGERMOTION, 0.5f, 0.5f), fingerEvent(SDL_FINGERUP, 0.75f, 0.25f)},
         "down 100,600 move 200,400 up 300,200"},
        {"a second finger during a drag is ignored until the first lifts",
         {fingerEvent(SDL_FINGERDOWN, 0.25f, 0.25f, 0), fingerEvent(SDL_FINGERDOWN, 0.75f, 0.75f, 1),
          fingerEvent(SDL_FINGERMOTION, 0.75f, 0.5f, 1), fingerEvent(SDL_FINGERMOTION, 0.5f, 0.25f, 0),
          fingerEvent(SDL_FINGERUP, 0.75f, 0.5f, 1), fingerEvent(SDL_FINGERUP, 0.5f, 0.5f, 0),
          fingerEvent(SDL_FINGERDOWN, 0.5f, 0.75f, 1)},
         "down 100,200 move 200,200 up 200,400 down 200,600"},
        {"the same finger number on another touch device is another finger",
         {fingerEvent(SDL_FINGERDOWN, 0.25f, 0.25f, 0, 1), fingerEvent(SDL_FINGERUP, 0.5f, 0.5f, 0, 2),
          fingerEvent(SDL_FINGERUP, 0.5f, 0.25f, 0, 1)},
         "down 100,200 up 200,200"},
        {"a finger leaving the screen stays at its edge",
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f), fingerEvent(SDL_FINGERMOTION, 1.3f, -0.2f), fingerEvent(SDL_FINGERUP, -0.5f, 2.0f)},
         "down 200,400 move 400,0 up 0,800"},
        {"mouse events SDL makes up from a finger are dropped",
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f), mouseEvent(SDL_MOUSEBUTTONDOWN, 200, 400, SDL_TOUCH_MOUSEID),
          mouseEvent(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID), mouseEvent(SDL_MOUSEBUTTONUP, 200, 400, SDL_TOUCH_MOUSEID),
          fingerEvent(SDL_FINGERUP, 0.5f, 0.5f)},
         "down 200,400 up 200,400"},
        {"finger events SDL makes up from the mouse are dropped",
         {mouseEvent(SDL_MOUSEBUTTONDOWN, 40, 80), fingerEvent(SDL_FINGERDOWN, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID),
          mouseEvent(SDL_MOUSEMOTION, 60, 90), fingerEvent(SDL_FINGERUP, 0.1f, 0.1f, 0, SDL_MOUSE_TOUCHID),
          mouseEvent(SDL_MOUSEBUTTONUP, 60, 90)},
         "down 40,80 move 60,90 up 60,90"},
        {"the mouse is ignored while a finger is down, and a finger while the mouse is",
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f), mouseEvent(SDL_MOUSEBUTTONDOWN, 10, 10), fingerEvent(SDL_FINGERUP, 0.5f, 0.5f),
          mouseEvent(SDL_MOUSEBUTTONUP, 10, 10), mouseEvent(SDL_MOUSEBUTTONDOWN, 20, 20), fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f),
          mouseEvent(SDL_MOUSEBUTTONUP, 30, 30)},
         "down 200,400 up 200,400 down 20,20 up 30,30"},
        {"mouse motion with no button down is no touch", {mouseEvent(SDL_MOUSEMOTION, 5, 5)}, ""},
    };
    for (const TouchCase& c : cases) EXPECT_EQ(touchesFrom(c.events), c.expected) << c.name;
}

} // namespace
