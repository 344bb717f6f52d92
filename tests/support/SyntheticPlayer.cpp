/*
 * Queues mouse, key and quit events and callbacks by step number, then releases those that are due
 * into SDL's event queue. Positions are given in a 750 by 1334 space with y upwards and become
 * window pixels when queued, so the window size must be known by then.
 */
#include "tests/support/SyntheticPlayer.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

SDL_Point SyntheticPlayer::toPixels(float x, float y) const {
    const float scale = std::max(_width / 750.0f, _height / 1334.0f);
    // Centres the visible height: a 750 by 1000 window has scale 1 and origin 167, so y 667
    // becomes pixel row 500.
    const float originY = (1334 - _height / scale) / 2;
    return {static_cast<int>(std::lround(x * scale)), static_cast<int>(std::lround(_height - (y - originY) * scale))};
}

void SyntheticPlayer::mouse(long step, Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    const SDL_Point p = toPixels(x, y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = p.x;
        e.motion.y = p.y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
    }
    _events.emplace(step, e);
}

void SyntheticPlayer::click(long step, float x, float y) {
    mouse(step, SDL_MOUSEBUTTONDOWN, x, y);
    mouse(step, SDL_MOUSEBUTTONUP, x, y);
}

void SyntheticPlayer::drag(long step, float fromX, float fromY, float toX, float toY, int moves) {
    mouse(step, SDL_MOUSEBUTTONDOWN, fromX, fromY);
    for (int i = 1; i <= moves; ++i) {
        // With four moves t is 0.25, 0.5, 0.75 and 1, so the pointer reaches the end one frame
        // before the release.
        const float t = static_cast<float>(i) / moves;
        mouse(step + i * kStepsPerFrame, SDL_MOUSEMOTION, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
    }
    mouse(step + (moves + 1) * kStepsPerFrame, SDL_MOUSEBUTTONUP, toX, toY);
}

void SyntheticPlayer::keyUp(long step, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    _events.emplace(step, e);
}

void SyntheticPlayer::close(long step) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    _events.emplace(step, e);
}

void SyntheticPlayer::at(long step, std::function<void()> action) { _actions.emplace(step, std::move(action)); }

void SyntheticPlayer::beforeEvents(long steps) {
    while (!_actions.empty() && _actions.begin()->first <= steps) {
        // The action is taken out before it runs, so it may schedule more; actions already due run
        // in this same loop, ahead of the events.
        auto action = std::move(_actions.begin()->second);
        _actions.erase(_actions.begin());
        action();
    }
    while (!_events.empty() && _events.begin()->first <= steps) {
        SDL_Event e = _events.begin()->second;
        _events.erase(_events.begin());
        SDL_PushEvent(&e);
    }
}

} // namespace testing_support
