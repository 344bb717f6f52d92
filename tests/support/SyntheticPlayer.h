#pragma once
// A person at a window run in the test's own process: mouse and key events put into SDL's
// queue at given steps of game time, so that they take the window's own event path, and a
// virtual clock that gives every displayed frame four steps (as a 15 Hz display would; only
// the last of them is drawn). Steps are multiples of four, the steps a displayed frame begins
// with.
#include <SDL.h>

#include <functional>
#include <map>

#include "desktop/WindowLoop.h"

namespace testing_support {

class SyntheticPlayer : public slicefield::WindowDriver {
public:
    static constexpr int kStepsPerFrame = 4;

    // The window's size in pixels; design points map to it with the "no border" fit.
    explicit SyntheticPlayer(int width = 405, int height = 720) : _width(width), _height(height) {}

    SDL_Point toPixels(float x, float y) const;

    void mouse(long step, Uint32 type, float x, float y);
    void click(long step, float x, float y);
    // Pressed at `from`, moved in `moves` even steps of one displayed frame each, let go at `to`.
    void drag(long step, float fromX, float fromY, float toX, float toY, int moves);
    void keyUp(long step, SDL_Keycode key);
    void close(long step);
    // Something of the test's own, run before that displayed frame's events are read.
    void at(long step, std::function<void()> action);

    double secondsNow() override { return _now += kStepsPerFrame / 60.0; }
    void sleep(double) override {}
    void beforeEvents(long steps) override;

private:
    int _width, _height;
    double _now = 0;
    std::multimap<long, SDL_Event> _events;
    std::multimap<long, std::function<void()>> _actions;
};

} // namespace testing_support
