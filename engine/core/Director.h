#pragma once
// The engine's one director: screen sizes, the running scene, and the frame.
//
// Sizes: the design area is 750 × 1334 points under the "no border" policy: the frame (the
// window or the phone's view, in pixels) is covered without distortion, so
// scale = max(frameW / 750, frameH / 1334), the visible size is frame / scale and the visible
// origin centres the visible area in the design area.
//
// One frame, mainLoop(dt): main-thread tasks queued by other threads → finished asynchronous
// texture loads → queued input → if not paused: actions, then per-frame updates, then timers,
// then the physics step of the running scene's world (when it steps itself) → a scene change
// asked for during the frame → drawing (when a renderer is set) → the autorelease pool drains.
//
// Scene changes: replaceScene takes effect in the frame it is asked for, before drawing.
// While a change is pending or a transition runs, another replaceScene is ignored with a log
// line (the first wins). Input is not delivered during a transition.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Event.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
public:
    static Director* getInstance();

    // --- sizes ---------------------------------------------------------------------------
    // The frame in pixels (the window's drawable size, or the headless target's).
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    // The design size (750 × 1334 unless changed).
    void setDesignResolutionSize(float width, float height);
    const Size& getWinSize() const { return _designSize; }
    const Size& getVisibleSize() const { return _visibleSize; }
    const Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    // Pixels per design point.
    float getFrameScale() const { return _scale; }
    // A frame pixel (x right, y down from the top-left corner) to design points.
    Vec2 convertFrameToDesign(const Vec2& pixel) const;

    // --- scenes --------------------------------------------------------------------------
    // The first scene, entered at once. With a scene already running it acts as replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene (a TransitionScene fades over to its scene).
    void replaceScene(Scene* scene);
    // The running scene: during a transition, the transition itself.
    Scene* getRunningScene() const { return _runningScene; }
    // True while a replace is pending or a transition runs.
    bool isChangingScene() const;

    // --- running -------------------------------------------------------------------------
    // Pause stops actions, timers, updates and physics; input and drawing go on.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    // Asks the host's loop to end (it reads isEnding()).
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }
    // The host's loop stops running frames while the animation is stopped (in the background).
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Where frames are drawn; null draws nothing. The director does not own it.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return _renderer; }
    // Drawn over the scene every frame (the desktop host's overlays); null for none.
    void setAfterDrawHook(std::function<void(Renderer&)> hook) { _afterDraw = std::move(hook); }

    // --- input (desktop window, headless scripts, tests) -----------------------------------
    // Queued and delivered at the input step of the next frame (or of this one, when called
    // from a callback during the input step). Points are design points.
    void dispatchTouchBegan(const Vec2& designPoint, int touchId = 0);
    void dispatchTouchMoved(const Vec2& designPoint, int touchId = 0);
    void dispatchTouchEnded(const Vec2& designPoint, int touchId = 0);
    void dispatchTouchCancelled(const Vec2& designPoint, int touchId = 0);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    // Runs fn on the main thread at the start of the next frame. Safe from any thread.
    void runOnMainThread(std::function<void()> fn);

    // --- the frame -----------------------------------------------------------------------
    // draw = false runs the frame without drawing it: a window that runs several steps of game
    // time for one displayed frame draws only the last.
    void mainLoop(float dt, bool draw = true);
    // Draws the running scene as it stands, without running a frame: nothing moves, no input
    // or task is handled (a paused replay in a window keeps its picture).
    void drawFrame();
    uint64_t getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    // Leaves the running scene (its onExit runs) and forgets every action, timer, listener,
    // queued input and task, so that a test starts clean. Frame size is kept.
    void reset();
    // reset(), then the texture, frame and font caches are emptied and Refs still alive are
    // reported (a leak). Returns their number.
    long purge();

    // Called by a transition when its time is up.
    void transitionFinished(TransitionScene* transition);

private:
    Director();
    void installScene(Scene* next);
    void leaveRunningScene();
    void deliverInput();
    void recomputeSizes();

    struct InputEvent {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased } kind;
        Vec2 point;
        int id = 0;
    };
    void queueInput(const InputEvent& e);

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    Renderer* _renderer = nullptr;
    std::function<void(Renderer&)> _afterDraw;

    Size _frameSize{750, 1334}, _designSize{750, 1334}, _visibleSize{750, 1334};
    Vec2 _visibleOrigin;
    float _scale = 1;

    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    bool _paused = false, _ending = false, _animating = true;
    double _animationInterval = 1.0 / 60;
    uint64_t _totalFrames = 0;
    float _deltaTime = 0;

    std::mutex _inputMutex;
    std::vector<InputEvent> _input;
    std::mutex _tasksMutex;
    std::vector<std::function<void()>> _tasks;
};

} // namespace eng
