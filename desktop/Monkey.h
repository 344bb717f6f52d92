#pragma once
// Seeded random input for headless runs (--monkey N): touches, drags and taps, biased to the
// buttons and the slicers on screen, back keys and host answers (rewards of odd amounts,
// failed videos) at any moment. Every input is written as a script line too, so a run can be
// replayed, and cut down, with --script.
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "desktop/Script.h"

namespace slicefield {

class Monkey {
public:
    Monkey(uint64_t seed, long events);

    // The inputs of this frame, in order.
    std::vector<ScriptCommand> inputsFor(long frame);
    // True once every event has been made and played.
    bool done() const { return _made >= _events && _queue.empty(); }
    // The inputs so far as a script.
    const std::string& script() const { return _script; }

    static std::string scriptLine(const ScriptCommand& c);

private:
    void makeEvent(long frame);
    void push(long frame, ScriptCommand::Kind kind, float x = 0, float y = 0, int amount = 0);
    int below(int n) { return static_cast<int>(_rng() % static_cast<uint64_t>(n)); }

    std::mt19937_64 _rng;
    long _events, _made = 0;
    long _nextEvent = 30;
    std::deque<ScriptCommand> _queue;
    std::string _script;
};

} // namespace slicefield
