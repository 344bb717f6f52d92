/*
 * Plays random input into a run, repeatably for one seed. When the queue has run dry and the next
 * event is due, a roll picks what to do, and the picked action is queued as one or more commands
 * stamped with the frames they belong to. Each frame then takes the due commands off the front,
 * writes them to the script and hands them to the caller. The random numbers depend on the order
 * of the draws and on what is on screen, so an added or moved draw changes what a seed plays.
 */
#include "desktop/Monkey.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "game/field/CuttingSprite.h"

namespace slicefield {

namespace {

constexpr float kDesignWidth = 750, kDesignHeight = 1334;

// A hidden ancestor hides the node as well, so the walk goes up to the root.
bool shown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Where the buttons and the slicers on screen are, in design points.
void targets(eng::Node* node, std::vector<eng::Vec2>& buttons, std::vector<eng::Vec2>& slicers) {
    const bool button = dynamic_cast<eng::MenuItem*>(node) != nullptr;
    const bool slicer = dynamic_cast<CuttingSprite*>(node) != nullptr;
    // The bounding box is in the parent's space and is converted through the parent, so a node
    // without one is passed over.
    if ((button || slicer) && node->getParent() && shown(node)) {
        eng::Rect box = node->getBoundingBox();
        eng::Vec2 centre = node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
        (button ? buttons : slicers).push_back(centre);
    }
    for (eng::Node* child : node->getChildren()) targets(child, buttons, slicers);
}

} // namespace

// The multiplier is odd, so different seeds stay different after the 64-bit wrap, and seed 0
// starts the generator at 1.
Monkey::Monkey(uint64_t seed, long events) : _rng(seed * 0x9E3779B97F4A7C15ull + 1), _events(events) {}

// The casts cut off fractions, which push has already rounded away: a tap queued for frame 42 at
// (120.6, 300.2) reads "42 tap 121 300".
std::string Monkey::scriptLine(const ScriptCommand& c) {
    const std::string f = std::to_string(c.frame) + " ";
    auto point = [&](const char* name) {
        return f + name + " " + std::to_string(static_cast<long>(c.x)) + " " + std::to_string(static_cast<long>(c.y));
    };
    switch (c.kind) {
    case ScriptCommand::Kind::TouchDown: return point("touch-down");
    case ScriptCommand::Kind::TouchMove: return point("touch-move");
    case ScriptCommand::Kind::TouchUp: return point("touch-up");
    case ScriptCommand::Kind::Tap: return point("tap");
    case ScriptCommand::Kind::KeyBack: return f + "key back";
    case ScriptCommand::Kind::HostReward: return f + "host reward " + std::to_string(c.amount);
    case ScriptCommand::Kind::HostVideoFailed: return f + "host video-failed";
    default: return f + "quit";
    }
}

void Monkey::push(long frame, ScriptCommand::Kind kind, float x, float y, int amount) {
    ScriptCommand c;
    c.frame = frame;
    c.kind = kind;
    // Whole design points, so that the script written replays exactly what was played.
    c.x = std::round(x);
    c.y = std::round(y);
    c.amount = amount;
    _queue.push_back(c);
}

void Monkey::makeEvent(long frame) {
    std::vector<eng::Vec2> buttons, slicers;
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) targets(scene, buttons, slicers);
    auto anywhere = [&] { return eng::Vec2(static_cast<float>(below(751)), static_cast<float>(below(1335))); };
    const int roll = below(100);
    // A roll that finds no target falls through to the next branch. With neither buttons nor
    // slicers on screen, rolls 0 to 69 become taps anywhere.
    if (roll < 35 && !buttons.empty()) {
        eng::Vec2 p = buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))];
        push(frame, ScriptCommand::Kind::Tap, p.x, p.y);
    } else if (roll < 55 && !slicers.empty()) {
        // The slicer picked up and dropped somewhere, often on the board, sometimes tapped.
        eng::Vec2 from = slicers[static_cast<std::size_t>(below(static_cast<int>(slicers.size())))];
        if (below(4) == 0) {
            push(frame, ScriptCommand::Kind::Tap, from.x, from.y);
            return;
        }
        // The drop point lies up to 250 to either side and 150 to 849 further up in y, so it can
        // also fall outside the screen.
        eng::Vec2 to(from.x + below(501) - 250.0f, from.y + 150.0f + below(700));
        push(frame, ScriptCommand::Kind::TouchDown, from.x, from.y);
        const int steps = 1 + below(4);
        for (int i = 1; i <= steps; ++i) {
            // Even shares of the way: with 4 steps the moves reach 1/4, 1/2, 3/4 and then exactly
            // the drop point.
            eng::Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
            push(frame + i, ScriptCommand::Kind::TouchMove, p.x, p.y);
        }
        // The release may share the last move's frame; it still follows it, being queued later and
        // sorted stably.
        push(frame + steps + below(30), ScriptCommand::Kind::TouchUp, to.x, to.y);
    } else if (roll < 70) {
        eng::Vec2 p = anywhere();
        push(frame, ScriptCommand::Kind::Tap, p.x, p.y);
    } else if (roll < 78) {
        eng::Vec2 a = anywhere(), b = anywhere();
        push(frame, ScriptCommand::Kind::TouchDown, a.x, a.y);
        push(frame + 1 + below(10), ScriptCommand::Kind::TouchMove, b.x, b.y);
        // The move comes 1 to 10 frames after the touch and the release 11 to 20, so they cannot
        // swap.
        push(frame + 11 + below(10), ScriptCommand::Kind::TouchUp, b.x, b.y);
    } else if (roll < 85) {
        push(frame, ScriptCommand::Kind::KeyBack);
    } else if (roll < 93) {
        // Zero, negative and extreme amounts are wanted here. The draw below must match the length
        // of this table.
        static const int amounts[] = {1, 7, 13, 0, -1, -50, 150, 99999, INT_MAX, INT_MIN};
        push(frame, ScriptCommand::Kind::HostReward, 0, 0, amounts[below(10)]);
    } else {
        push(frame, ScriptCommand::Kind::HostVideoFailed);
    }
}

std::vector<ScriptCommand> Monkey::inputsFor(long frame) {
    // Waiting for an empty queue keeps a new event from starting in the middle of a drag.
    if (_made < _events && frame >= _nextEvent && _queue.empty()) {
        makeEvent(frame);
        ++_made;
        // Mostly quick succession, now and then a long wait (a game plays on meanwhile).
        _nextEvent = frame + (below(10) == 0 ? 60 + below(600) : 1 + below(40));
    }
    std::vector<ScriptCommand> now;
    // Queued inputs keep their order; one that fell due is played now.
    std::stable_sort(_queue.begin(), _queue.end(), [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    while (!_queue.empty() && _queue.front().frame <= frame) {
        ScriptCommand c = _queue.front();
        _queue.pop_front();
        // Stamped with the frame it is really played at, before the script line is made from it.
        c.frame = frame;
        _script += scriptLine(c) + "\n";
        now.push_back(c);
    }
    return now;
}

} // namespace slicefield
