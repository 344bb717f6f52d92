/*
 * Runs the game one frame at a time and carries out the change from one scene to the next. The
 * host calls mainLoop, which works through tasks, input, actions, timers and physics, then
 * installs the scene that replaceScene left in _nextScene, and draws. Input and tasks can arrive
 * at other moments, so they wait in two vectors, each behind its own mutex, until their step
 * comes. _runningScene and _nextScene each stand for one reference, which moves with the scene
 * from replaceScene to installScene. Frame size, design size and renderer all feed recomputeSizes.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceCaches.h"
#include "engine/resources/TextureCache.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() still reach it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()) {
    recomputeSizes();
}

// --- sizes -----------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    // A frame of 0 × 0 would give a scale of 0, and recomputeSizes divides by the scale. A refused
    // size leaves the earlier one in force.
    if (width <= 0 || height <= 0) {
        logWarning("setFrameSize: %g x %g is not a size; keeping %g x %g", width, height, _frameSize.width,
                   _frameSize.height);
        return;
    }
    _frameSize = Size(width, height);
    recomputeSizes();
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        logWarning("setDesignResolutionSize: %g x %g is not a size", width, height);
        return;
    }
    _designSize = Size(width, height);
    recomputeSizes();
}

void Director::recomputeSizes() {
    // No border: the frame is covered, so one of the design area's sides is cropped.
    _scale = std::max(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
    // For a frame of 1500 × 2000 and a design of 750 × 1334 the ratios are 2 and about 1.5, so the
    // scale is 2, the visible size 750 × 1000 and the origin (0, 167): 167 points are cropped at
    // the bottom and as many at the top.
    _visibleSize = Size(_frameSize.width / _scale, _frameSize.height / _scale);
    _visibleOrigin = Vec2((_designSize.width - _visibleSize.width) / 2, (_designSize.height - _visibleSize.height) / 2);
    if (_renderer)
        _renderer->setViewport(_visibleOrigin, _scale, static_cast<int>(_frameSize.width),
                               static_cast<int>(_frameSize.height));
}

Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
    // The pixel's y runs down and the design's runs up, so y is measured from the bottom of the
    // frame. In a 1500 × 2000 frame with scale 2 and origin (0, 167), pixel (300, 500) becomes
    // (150, 167 + 1500 / 2) = (150, 917).
    return Vec2(_visibleOrigin.x + pixel.x / _scale, _visibleOrigin.y + (_frameSize.height - pixel.y) / _scale);
}

void Director::setRenderer(Renderer* renderer) {
    _renderer = renderer;
    // A renderer set after the sizes were fixed still needs the current viewport, which
    // recomputeSizes hands to it.
    recomputeSizes();
}

// --- scenes ----------------------------------------------------------------------------------

bool Director::isChangingScene() const {
    // Two stages count as one change: _nextScene covers the wait for the change step of the frame,
    // and a TransitionScene as running scene covers the time after it.
    return _nextScene != nullptr || dynamic_cast<TransitionScene*>(_runningScene) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logWarning("runWithScene: no scene");
        return;
    }
    if (_runningScene || _nextScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    installScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logWarning("replaceScene: no scene to show");
        return;
    }
    if (isChangingScene()) {
        log("replaceScene: ignored, a change of scene is already under way");
        return;
    }
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    // Installing the running scene again would exit and clean up the same object that is then
    // entered.
    if (scene == _runningScene || (transition && transition->getInScene() == _runningScene)) {
        log("replaceScene: ignored, that scene is already running");
        return;
    }
    // _nextScene is null here as well, or isChangingScene would have returned true, so
    // runWithScene does not call back into this method.
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    _nextScene = scene;
}

// Takes over the reference the caller holds on `next`.
void Director::installScene(Scene* next) {
    Scene* out = _runningScene;
    // The new scene is in place before the callbacks run, so getRunningScene already returns it
    // during the old scene's onExit.
    _runningScene = next;
    // Touches claimed by listeners of the old scene must not go on into the new one.
    _eventDispatcher->forgetTouches();
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        transition->begin(out);  // the transition keeps the outgoing scene until it ends
        if (out) out->release();
        return;
    }
    if (out) {
        out->onExitTransitionDidStart();
        out->onExit();
        out->cleanup();
        out->release();
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::transitionFinished(TransitionScene* transition) {
    // A transition that is no longer the running scene, for example after reset, changes nothing.
    if (transition != _runningScene) return;
    Scene* in = transition->getInScene();
    Scene* out = transition->getOutScene();
    // The Director takes its own reference on the incoming scene before releaseScenes ends the
    // transition's part in it.
    in->retain();
    _runningScene = in;
    if (out) {
        out->onExit();
        out->cleanup();
    }
    transition->onExit();
    transition->cleanup();
    transition->releaseScenes();
    // This runs inside the transition's own last action; it goes at the end of the frame.
    transition->autorelease();
    in->onEnterTransitionDidFinish();
}

void Director::leaveRunningScene() {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    Scene* running = _runningScene;
    // Cleared before the callbacks, so a scene that is exiting no longer finds itself as the
    // running scene.
    _runningScene = nullptr;
    if (!running) return;
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        for (Scene* s : {transition->getOutScene(), transition->getInScene()}) {
            // Either scene may or may not be running at this point of the transition, so onExit
            // depends on isRunning, while cleanup goes to both.
            if (s && s->isRunning()) s->onExit();
            if (s) s->cleanup();
        }
        transition->releaseScenes();
    }
    running->onExitTransitionDidStart();
    if (running->isRunning()) running->onExit();
    running->cleanup();
    running->release();
}

// --- input -----------------------------------------------------------------------------------

void Director::queueInput(const InputEvent& e) {
    std::lock_guard<std::mutex> lock(_inputMutex);
    _input.push_back(e);
}

void Director::dispatchTouchBegan(const Vec2& p, int id) { queueInput({InputEvent::Kind::TouchBegan, p, id}); }
void Director::dispatchTouchMoved(const Vec2& p, int id) { queueInput({InputEvent::Kind::TouchMoved, p, id}); }
void Director::dispatchTouchEnded(const Vec2& p, int id) { queueInput({InputEvent::Kind::TouchEnded, p, id}); }
void Director::dispatchTouchCancelled(const Vec2& p, int id) { queueInput({InputEvent::Kind::TouchCancelled, p, id}); }
// A key has no point, and its code travels in the id field; deliverInput casts it back to a
// KeyCode.
void Director::dispatchKeyPressed(int code) { queueInput({InputEvent::Kind::KeyPressed, Vec2(), code}); }
void Director::dispatchKeyReleased(int code) { queueInput({InputEvent::Kind::KeyReleased, Vec2(), code}); }

void Director::deliverInput() {
    // Events queued by a callback during delivery are delivered in this same step.
    for (;;) {
        // The lock is held only for the swap: a callback may queue input, which takes the same
        // non-recursive mutex and grows _input while this batch is being walked.
        std::vector<InputEvent> events;
        {
            std::lock_guard<std::mutex> lock(_inputMutex);
            events.swap(_input);
        }
        if (events.empty()) return;
        // The test is made again for each event, because a callback may ask for a new scene. The
        // rest of the batch is then dropped, not saved for that scene.
        for (const InputEvent& e : events) {
            // Nothing reaches a screen that is being left or one that is still fading in.
            if (!_runningScene || isChangingScene()) continue;
            switch (e.kind) {
                case InputEvent::Kind::TouchBegan:
                    _eventDispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, e.id, e.point, _runningScene);
                    break;
                case InputEvent::Kind::TouchMoved:
                    _eventDispatcher->dispatchTouch(EventTouch::EventCode::MOVED, e.id, e.point, _runningScene);
                    break;
                case InputEvent::Kind::TouchEnded:
                    _eventDispatcher->dispatchTouch(EventTouch::EventCode::ENDED, e.id, e.point, _runningScene);
                    break;
                case InputEvent::Kind::TouchCancelled:
                    _eventDispatcher->dispatchTouch(EventTouch::EventCode::CANCELLED, e.id, e.point, _runningScene);
                    break;
                case InputEvent::Kind::KeyPressed:
                    _eventDispatcher->dispatchKey(static_cast<EventKeyboard::KeyCode>(e.id), true, _runningScene);
                    break;
                case InputEvent::Kind::KeyReleased:
                    _eventDispatcher->dispatchKey(static_cast<EventKeyboard::KeyCode>(e.id), false, _runningScene);
                    break;
            }
        }
    }
}

void Director::runOnMainThread(std::function<void()> fn) {
    // Calling an empty std::function throws, so one is not queued at all.
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_tasksMutex);
    _tasks.push_back(std::move(fn));
}

// --- the frame -------------------------------------------------------------------------------

void Director::mainLoop(float dt, bool draw) {
    _deltaTime = dt;
    _scheduler->beginFrame();
    _actionManager->beginFrame();

    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_tasksMutex);
        // The swap empties _tasks and frees the lock, so a task may itself call runOnMainThread;
        // what it adds runs in the next frame.
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) task();

    TextureCache::getInstance().processAsyncLoads();
    deliverInput();

    // Pausing also holds a transition, whose end comes from an action. The scene change below lies
    // outside this test, so a replaceScene asked for while paused still takes effect.
    if (!_paused) {
        _actionManager->update(dt);
        _scheduler->update(dt);
        if (_runningScene && !dynamic_cast<TransitionScene*>(_runningScene)) _runningScene->advanceWorld(dt);
    }

    if (_nextScene) {
        Scene* next = _nextScene;
        // Cleared before installScene, so that a replaceScene made from the new scene's onEnter is
        // not taken for a second request and ignored.
        _nextScene = nullptr;
        installScene(next);
    }

    if (draw) drawFrame();

    // Objects autoreleased during the frame, such as a finished transition, last until here, when
    // actions and drawing are done with them.
    AutoreleasePool::instance().drain();
    ++_totalFrames;
}

void Director::drawFrame() {
    if (!_renderer) return;
    _renderer->beginFrame(Color4B::BLACK);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::IDENTITY, 255);
    if (_afterDraw) _afterDraw(*_renderer);
    _renderer->endFrame();
}

void Director::reset() {
    // The scene leaves first, so whatever its exit callbacks schedule, register or queue is swept
    // away by the steps that follow.
    leaveRunningScene();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    {
        std::lock_guard<std::mutex> lock(_inputMutex);
        _input.clear();
    }
    {
        std::lock_guard<std::mutex> lock(_tasksMutex);
        _tasks.clear();
    }
    // The renderer, the after-draw hook, the design size and the animation interval are left as
    // they are.
    _paused = false;
    _ending = false;
    _animating = true;
    _totalFrames = 0;
    AutoreleasePool::instance().drain();
    // Scenes released by the drain may have left timers or actions of their own behind.
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
}

long Director::purge() {
    // Scenes go before the caches, and the pool drains once more after them, so that the count
    // below does not include objects that were only waiting for a release.
    reset();
    purgeAllResourceCaches();
    AutoreleasePool::instance().drain();
    long live = Ref::liveCount();
    if (live > 0) logWarning("%ld engine objects are still alive at exit (a leak)", live);
    return live;
}

} // namespace eng
