#pragma once
// A Ten-second game: one ball, one slicer and a countdown instead of lives. The player has ten
// seconds for the next cuts; a level completed while the clock shows "09" or less adds ten
// seconds; a ball that touches a growing cut costs only the cut; the game is over when the
// countdown runs out. There are no tools, no bonus items and no tutorial.
//
// The game is played with Classic's steps (the slicer's layout, pick-up, drag and drop, the
// fixed-step loop, the side judge, the end of a cut, the zoom to the next level, the once-only
// end), so it is built on them and replaces only what differs: the time device and the clock,
// the drag threshold and the pick-up rule, a hit that costs no life, the level threshold
// and the time bonus, the level change's last steps, a pause that leaves the engine running,
// the game over and the continue.
//
// The clock runs from the set-up (first tick at 0.5 s) and stands still while a level change
// runs, while the pause overlay is up, and from the game over on.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "game/modes/ClassicGame.h"
#include "game/modes/ModeInstance.h"

namespace eng {
class Scene;
}

class TenSecondScene : public ClassicGame, public ModeInstance<TenSecondScene> {
public:
    // A scene with a physics world holding a new Ten-second game; null when it cannot be built.
    static eng::Scene* scene();
    static TenSecondScene* create();
    // This mode's one game (not Classic's, which it also is).
    using ModeInstance<TenSecondScene>::getInstance;
    using ModeInstance<TenSecondScene>::DestorySelf;

    TenSecondScene();
    ~TenSecondScene() override;

    // --- set-up --------------------------------------------------------------------------------
    bool init() override;
    // The time device and the clock's label where Classic has its lives, no bonus counter, and
    // Classic's slicer and hint.
    void layOutClassic() override;
    // No tool bar in this mode.
    void addMenuTool() override {}

    // --- the countdown -------------------------------------------------------------------------
    // One tick: the label shows the seconds left ("10", then "09" to "00"), the device pulses
    // from "09" on, and one second goes.
    void timeOver(float dt);
    // The device pulses red; once per run of the alarm.
    void startCountdown();
    // The device goes back to its own look.
    void stopCountdown();
    // The clock ticks every second, the first tick 0.01 s from now. Nothing once the game is
    // ending or while a level change runs: the change starts the clock itself when it is done.
    void startUpdateTime();
    void resumeClock() override { startUpdateTime(); }
    // The label shows the seconds left in the tick's format.
    void showTimeLeft();

    // --- pausing -------------------------------------------------------------------------------
    // A pause stops the balls and the clock under the pause overlay, but the engine goes on,
    // so a growing cut still ends.
    void holdRestForPause() override { unschedule(kTimeOverKey); }
    // The back key's resume: the overlay's, then the clock and the loop again.
    void resumeThroughOverlay(eng::Node* overlay) override;
    bool pauseOverlayUp() const;

    // --- touches -------------------------------------------------------------------------------
    // The slicer is taken only while there is time left.
    bool mayPickUpSlicer() const override { return !_timeUp && _timeLeft > 0 && ClassicGame::mayPickUpSlicer(); }
    float dragThresholdSquared() const override { return kDragThresholdSquared; }
    // While the game waits for a continue or is ending, a slicer still in the hand only goes
    // home.
    bool slicerHeldBack() const override { return _timeUp || _gameEnding; }
    void dropSlicer() override;

    // --- the loop, the cut and the level -------------------------------------------------------
    // Classic's loop; once the countdown has run out, the game is over instead.
    void update(float dt) override;
    // A hit only schedules the burst at the ball: there are no lives to lose.
    bool isCollsion() override;
    // A hit costs the cut, not a life; the slicer comes back with a new kind.
    void onBallHit() override;
    void isBeyongHalfArea() override;
    // Classic's level change, read back 0.7 s after the zoom began, with this mode's ending.
    void reInitWorldVec(eng::Label* label, CuttingSprite* slicer, const eng::Vec2& home) override;
    void appendRelaunch(std::vector<eng::FiniteTimeAction*>& calls, eng::Label* label,
                        CuttingSprite* slicer) override;
    // The slicer-ready flag; a slicer that comes back once the game is ending stays away.
    void nextFlagCall(bool ready) override;

    // --- end of the game -----------------------------------------------------------------------
    // The countdown has run out: the extra-life offer once per game from level 2, else the end.
    void gameOver() override;
    void extraLife_Resume() override;
    void endOver() override;
    GAME_MODE gameMode() const override { return MODE_TEN_SECOND; }
    // The end screen fades in faster after a game against the clock.
    float endFadeSeconds() const override { return 0.35f; }

    // --- dumps ---------------------------------------------------------------------------------
    void writeDump(nlohmann::json& dump) const override;

    // --- constants -----------------------------------------------------------------------------
    static constexpr int kTimeDeviceTag = 50;
    static constexpr int kAlarmActionTag = 10;
    static constexpr int kStartSeconds = 10;
    static constexpr int kBonusSeconds = 10;
    static constexpr int kBonusWhenAtMost = 8;  // _timeLeft at a level's end that earns the bonus
    static constexpr float kDeviceScale = 0.6f;
    // More than about 4.5 points and the slicer follows the finger (a tap is still at most √60).
    static constexpr float kDragThresholdSquared = 20;
    static constexpr float kAfterZoomSeconds = 0.1f;    // the new board is read 0.7 s after the zoom began
    static constexpr const char* kTimeOverKey = "timeOver";

    // --- state ---------------------------------------------------------------------------------
    int _timeLeft = kStartSeconds;
    bool _countdownIdle = true;
    eng::Color3B _deviceColor{255, 255, 255};
    eng::Color3B _alarmColor{217, 10, 22};
    bool _timeUp = false;
    // From a level's end until its change starts the clock again.
    bool _levelChanging = false;

    template <typename T, typename... Args>
    friend T* eng::createRef(Args&&... args);

private:
    // The clock ticks every second from `delay` on.
    void scheduleTimeOver(float delay);
};
