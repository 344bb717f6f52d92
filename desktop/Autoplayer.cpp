#include "desktop/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <unistd.h>

#include "desktop/AutoplayPlanner.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/StateDump.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/PlayModes.h"
#include "game/field/CutKinds.h"

namespace slicefield {

namespace {

// Game time, in frames of 1/60 s.
constexpr long kSettleFrames = 60;        // an overlay or the end screen has come in
// 0.2 s is 12 frames, so 16 leaves four to spare before the slicer is planned for again.
constexpr long kTurnFrames = 16;          // a quarter turn of the slicer takes 0.2 s
constexpr long kGiveUpHolding = 240;      // no safe drop for this long: put the slicer back
constexpr long kGarbageAfter = 300;       // ready this long without a drop: buy a new slicer
constexpr long kNoProgress = 90 * 60;     // nothing happened for 90 s: the game is stuck
constexpr long kLongestFade = 3 * 60;     // no fade of the game lasts 3 s
// Counted from the start of the scene, so the counts of successive games are taken at the same age
// and can be compared.
constexpr long kRefsSampleFrame = 120;    // where each game's live objects are counted
// Three quarter turns reach all four corner kinds; a fourth would be back at the first.
constexpr int kMaxTurns = 3;
// A rule that stays broken is reported again on every frame, so the list has to be capped.
constexpr int kMaxBrokenPerGame = 20;

// One hidden ancestor hides the whole branch, so the walk goes up to the root.
bool shownInScene(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The centre, in design points, of the shown button whose picture is the frame `name`.
bool findButton(eng::Node* node, eng::SpriteFrame* frame, eng::Vec2& where) {
    // Depth first, and the first match wins. `where` is written only when the result is true.
    if (auto* item = dynamic_cast<eng::MenuItemSprite*>(node)) {
        auto* sprite = dynamic_cast<eng::Sprite*>(item->getNormalImage());
        if (sprite && sprite->getSpriteFrame() == frame && item->isEnabled() && shownInScene(item) && item->getParent()) {
            // The box is in the parent's coordinates, so the parent converts it, and a button
            // without a parent is passed over above.
            eng::Rect box = item->getBoundingBox();
            where = item->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
            return true;
        }
    }
    for (eng::Node* child : node->getChildren())
        if (findButton(child, frame, where)) return true;
    return false;
}

// False means nothing was touched, so callers can chain alternatives with || and &&. True only
// says that the touch was sent, not that the button acted on it.
bool tapButton(const std::string& frameName) {
    eng::Director* d = eng::Director::getInstance();
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    eng::Vec2 where;
    if (!frame || !d->getRunningScene() || !findButton(d->getRunningScene(), frame, where)) return false;
    d->dispatchTouchBegan(where);
    d->dispatchTouchEnded(where);
    return true;
}

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100 MiB.
// If the file can't be read the result is 0.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

Autoplayer::Autoplayer(int games, std::FILE* out) : _gamesWanted(games), _out(out) {}

int Autoplayer::exitStatus() const {
    for (const GameReport& r : _reports)
        if (!r.broken.empty()) return 1;
    // A game still in play has no entry in _reports yet, so its breaks are looked up here.
    return _game.broken.empty() ? 0 : 1;
}

void Autoplayer::fail(const std::string& what) {
    if (_firstFailure.is_null())
        _firstFailure = {{"before", _hasPrevious ? _previous.toJson() : nlohmann::json()}, {"broken", what}};
    if (static_cast<int>(_game.broken.size()) < kMaxBrokenPerGame)
        _game.broken.push_back("frame " + std::to_string(_frame) + ": " + what);
}

void Autoplayer::beforeFrame() {
    if (_finished) return;
    // The game's own objects, read as they are: no dump is made unless a rule breaks.
    GameView view = readGameView();
    _frame = view.frame;
    observe(view);
    if (!_firstFailure.is_null() && !_firstFailure.contains("at")) _firstFailure["at"] = eng::makeStateDump();
    if (!_finished) {
        if (playModeOfScene(_scene)) playFrame(view);
        else if (_scene == "EndLayer") leaveEndScreen();
    }
    keepAsPrevious(std::move(view));
}

void Autoplayer::keepAsPrevious(GameView&& view) {
    _previous = std::move(view);
    _hasPrevious = true;
}

void Autoplayer::observe(const GameView& view) {
    const std::string& scene = view.scene;
    if (scene == "Transition") {
        if (++_transitionFrames == kLongestFade) fail("a scene change has run for more than 3 s");
        return;
    }
    _transitionFrames = 0;
    if (scene != _scene) {
        _scene = scene;
        _sceneFrames = 0;
        _lastProgress = _frame;
        _hand = Hand::Free;
        if (const PlayMode* mode = playModeOfScene(scene)) {
            if (_inGame) endGame();  // a replay that went straight into a new game
            _inGame = true;
            _game = GameReport{};
            _game.mode = mode->name;
            _lastLevel = 0;
            _offerAnswered = false;
        } else if (scene == "EndLayer" && _inGame) {
            endGame();
        }
    }
    ++_sceneFrames;
    if (scene == "Scene" || scene == "none") fail("the running scene has no screen in it");
    if (!_inGame) return;

    ++_game.frames;
    for (const std::string& b : _invariants.check(view.boardFrame())) fail(b);
    if (_sceneFrames == kRefsSampleFrame) _game.refs = eng::Ref::liveCount();

    const int level = view.level;
    if (level > _game.level) _game.level = level;
    if (level != _lastLevel) {
        _lastLevel = level;
        _lastProgress = _frame;
    }
    if (_frame - _lastProgress > kNoProgress) {
        fail("nothing happened for 90 s on " + _scene);
        endGame();
        _finished = true;
    }
}

void Autoplayer::endGame() {
    if (!_inGame) return;
    _inGame = false;
    _game.rssMiB = residentMiB();
    std::fprintf(_out, "game %zu %s: level %d, cuts %d, lives lost %d, frames %ld, refs %ld, memory %.1f MiB, %s\n",
                 _reports.size() + 1, _game.mode.c_str(), _game.level, _game.cuts, _game.livesLost, _game.frames,
                 _game.refs, _game.rssMiB, _game.broken.empty() ? "invariants held" : "INVARIANTS BROKEN");
    for (const std::string& b : _game.broken) std::fprintf(_out, "  broken: %s\n", b.c_str());
    std::fflush(_out);
    _reports.push_back(_game);
    _game = GameReport{};
    if (static_cast<int>(_reports.size()) >= _gamesWanted) _finished = true;
}

void Autoplayer::printSummary() const {
    std::map<std::string, std::vector<int>> levels;
    long frames = 0;
    int broken = 0;
    for (const GameReport& r : _reports) {
        levels[r.mode].push_back(r.level);
        frames += r.frames;
        broken += r.broken.empty() ? 0 : 1;
    }
    // Each list has at least one entry, and sorting puts the best last. For an even count the
    // median is the upper middle one: of 2, 3, 5, 8 it is 5.
    for (auto& [mode, l] : levels) {
        std::sort(l.begin(), l.end());
        int sum = 0;
        for (int v : l) sum += v;
        std::fprintf(_out, "summary %s: %zu games, levels median %d best %d total %d\n", mode.c_str(), l.size(),
                     l[l.size() / 2], l.back(), sum);
    }
    std::fprintf(_out, "summary: %zu games, %ld frames, %d with broken invariants, memory %.1f MiB\n", _reports.size(),
                 frames, broken, residentMiB());
    std::fflush(_out);
}

void Autoplayer::leaveEndScreen() {
    // Taps at frames 60, 90, 120 and so on, so a tap that had no effect is repeated half a second
    // later.
    if (_sceneFrames < kSettleFrames || _sceneFrames % 30 != 0) return;
    if (!tapButton("end_play.png")) tapButton("zh_end_play.png");
}

void Autoplayer::answerOffer() {
    ++_overlayFrames;
    if (_overlayFrames < kSettleFrames || _overlayFrames % 30 != 0) return;
    // Coins when there are enough, else the video (the desktop host plays it and answers).
    const int coins = eng::KeyValueStore::getInstance().getIntegerForKey("coin", 0);
    if (!_offerAnswered) {
        _offerAnswered = (coins >= 150 && tapButton("extra_coin.png")) || tapButton("extra_video.png");
    } else if (_overlayFrames > 10 * 60) {
        tapButton("extra_close.png");  // the video never answered: the game ends
    }
}

void Autoplayer::releaseAt(const eng::Vec2& drop, double area, long level) {
    eng::Director* d = eng::Director::getInstance();
    // The held slicer floats _slicerLift above the finger, so the finger goes that much lower: for
    // a drop at y 300 and a lift of 70 it is at 230.
    _touch = drop - eng::Vec2(0, _slicerLift);
    // The move comes first so that the slicer is over the drop point when the finger lets go.
    d->dispatchTouchMoved(_touch);
    d->dispatchTouchEnded(_touch);
    _hand = Hand::Waiting;
    _handFrames = 0;
    _cutEndedFrame = -1;
    _cutStarted = false;
    // Area and level before the cut; playFrame compares later dumps with them to tell a cut from a
    // lost life.
    _areaAtDrop = area;
    _levelAtDrop = level;
}

void Autoplayer::playFrame(const GameView& view) {
    eng::Director* d = eng::Director::getInstance();
    const PlayMode& mode = *playModeOfScene(_scene);
    const std::vector<std::string>& overlays = view.overlays;
    if (std::find(overlays.begin(), overlays.end(), "ExtraLifeLayer") != overlays.end()) {
        answerOffer();
        return;
    }
    _overlayFrames = 0;
    if (std::find(overlays.begin(), overlays.end(), "PausedLayer") != overlays.end()) {
        d->dispatchKeyReleased(static_cast<int>(eng::EventKeyboard::KeyCode::KEY_BACK));
        return;
    }
    if (!view.inPlay) return;
    const PlayModeView& state = view.play;
    const PlayFieldView& field = state.field;
    const bool cutting = state.cutInProgress;
    const double area = field.area;
    const long level = view.level;

    // Did the last cut remove a piece, or did the ball touch it? (A drop the game did not
    // take, off the board, is neither.)
    if (_hand == Hand::Waiting && cutting) _cutStarted = true;
    if (_hand == Hand::Waiting && !cutting) {
        if (_cutEndedFrame < 0) _cutEndedFrame = _frame;
        if (area < _areaAtDrop - 1 || level != _levelAtDrop) {
            ++_game.cuts;
            _lastProgress = _frame;
            _hand = Hand::Free;
        } else if (_frame - _cutEndedFrame > 6) {
            if (_cutStarted) {
                ++_game.livesLost;
                _lastProgress = _frame;
            }
            _hand = Hand::Free;
        } else {
            return;
        }
        _handFrames = 0;
        _turns = 0;
    }
    ++_handFrames;
    if (_hand == Hand::Waiting || _hand == Hand::Turning) {
        if (_hand == Hand::Turning && _handFrames >= kTurnFrames) _hand = Hand::Free;
        return;
    }

    const std::vector<SlicerView>& slicers = state.slicers;
    std::vector<PlannedBall> balls;
    for (const BallView& b : field.balls) {
        if (!b.visible) continue;
        balls.push_back({b.position, b.velocity, b.radius});
    }
    const bool moving = !balls.empty() && std::all_of(balls.begin(), balls.end(), [](const PlannedBall& b) {
        return b.velocity.x != 0 || b.velocity.y != 0;
    });

    PlanRequest request;
    for (const eng::Vec2& p : field.outline) request.outline.push_back(VertexPoint(p));
    request.balls = balls;
    request.majoritySide = _scene == "TrioScene";
    const double startArea = field.levelStartArea;
    request.neededArea = static_cast<float>(std::max(1.0, mode.goalAt(view.level) * startArea - (startArea - area)));

    if (_hand == Hand::Holding) {
        const SlicerView& s = slicers[static_cast<std::size_t>(_slicerIndex)];
        if (_handFrames == 1) {
            // Lift it off its home so it floats with the finger.
            _touch = _touch + eng::Vec2(0, 12);
            d->dispatchTouchMoved(_touch);
            return;
        }
        request.kinds = {s.kind};
        request.quick = s.quick;
        // A careful player waits for a safe moment, then grows bolder: a fast ball leaves
        // no drop that is safe by a wide margin.
        if (_handFrames > 60) request.caution = std::max(0.0f, 1.0f - (_handFrames - 60) / 150.0f);
        std::optional<DropChoice> choice;
        if (moving) choice = planDrop(request);
        if (choice) {
            releaseAt(choice->drop, area, level);
        } else if (_handFrames > kGiveUpHolding) {
            // Nothing is safe even without a margin: drop it anywhere on the board and take
            // the risk, as a player whose time runs out would.
            request.caution = -1;
            std::optional<DropChoice> anyDrop = planDrop(request);
            releaseAt(anyDrop ? anyDrop->drop : field.outline.empty() ? s.position : field.outline[0], area, level);
        }
        return;
    }

    // Free: the slicer is home. Choose the slicer and its turn, buy a tool, or pick it up.
    if (cutting || !state.ready || !moving) return;
    ++_idleFrames;
    int bestSlicer = -1, bestTurns = 0;
    float bestRemoved = 0;
    bool bestQuick = false;
    for (std::size_t i = 0; i < slicers.size(); ++i) {
        const SlicerView& s = slicers[i];
        if (!s.visible || !s.alive) continue;
        const int kind = s.kind;
        std::vector<int> kinds{kind};
        if (s.canSpin && _turns < kMaxTurns && _scene != "JustThreeScene") {
            int k = kind;
            for (int t = 0; t < (kind >= KIND_HORIZONTAL ? 1 : 3); ++t) {
                k = k >= KIND_HORIZONTAL ? (k == KIND_HORIZONTAL ? KIND_VERTICAL : KIND_HORIZONTAL) : (k + 3) % 4;
                kinds.push_back(k);
            }
        }
        for (std::size_t t = 0; t < kinds.size(); ++t) {
            request.kinds = {kinds[t]};
            request.quick = s.quick;
            // Turns and the pick-up take time: plan for a drop that much later.
            request.delayFrames = static_cast<int>(t * kTurnFrames) + 3;
            request.grid = 20;
            auto choice = planDrop(request);
            if (choice && choice->removedArea > bestRemoved * 1.15f) {
                bestRemoved = choice->removedArea;
                bestSlicer = static_cast<int>(i);
                bestTurns = static_cast<int>(t);
                bestQuick = false;
            }
        }
        if (bestSlicer < 0 && !request.quick && _idleFrames > 30) {
            request.kinds = {kind};
            request.quick = true;
            request.delayFrames = 3;
            if (planDrop(request)) bestQuick = true;
        }
    }
    const int coins = std::atoi(field.coinsText.c_str());
    if (bestSlicer < 0) {
        if (bestQuick && coins >= state.quickPrice && tapButton("tool_quick.png")) return;
        if (_idleFrames > kGarbageAfter && coins >= state.garbagePrice &&
            tapButton("tool_garbage.png")) {
            _idleFrames = 0;
            _hand = Hand::Turning;  // the new slicer shrinks and grows back in 0.45 s
            _handFrames = -14;
            _turns = 0;
            return;
        }
        // No drop now looks safe: pick the slicer up anyway and wait holding it.
        bestSlicer = 0;
        while (bestSlicer < static_cast<int>(slicers.size()) &&
               (!slicers[bestSlicer].visible || !slicers[bestSlicer].alive))
            ++bestSlicer;
        if (bestSlicer >= static_cast<int>(slicers.size())) return;
    }
    const SlicerView& s = slicers[static_cast<std::size_t>(bestSlicer)];
    const eng::Vec2 home = s.position;
    if (bestTurns > 0) {
        d->dispatchTouchBegan(home);
        d->dispatchTouchEnded(home);
        ++_turns;
        _hand = Hand::Turning;
        _handFrames = 0;
        return;
    }
    _idleFrames = 0;
    _slicerIndex = bestSlicer;
    _slicerLift = s.height * 0.7f;
    _touch = home;
    d->dispatchTouchBegan(_touch);
    _hand = Hand::Holding;
    _handFrames = 0;
}

} // namespace slicefield
