/*
 * Runs the change from one scene to the next as a scene of its own. begin freezes the outgoing
 * scene, enters the incoming one and starts the effect; finish reports the end to the Director,
 * and releaseScenes lets go of both scenes. TransitionFade supplies the effect with a coloured
 * cover drawn above whichever scene is showing.
 */
#include "engine/core/Transition.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"

namespace eng {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        logWarning("transition: no scene to go to");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = duration > 0 ? duration : 0;
    _inScene = incoming;
    return true;
}

void TransitionScene::begin(Scene* outgoing) {
    _outScene = outgoing;
    if (outgoing) {
        // The outgoing scene hears of its exit before it is paused.
        outgoing->onExitTransitionDidStart();
        // Frozen: a screen that is being left cannot act any more.
        outgoing->pauseRecursively();
    }
    // The transition enters before startTransition runs actions on its children.
    onEnter();
    _inScene->onEnter();
    startTransition();
}

void TransitionScene::finish() { Director::getInstance()->transitionFinished(this); }

void TransitionScene::releaseScenes() {
    _inScene.reset();
    _outScene.reset();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    Scene* shown = _showIncoming ? _inScene.get() : _outScene.get();
    // The scene goes first so that the transition's own children land on top; with no outgoing
    // scene, nothing is drawn beneath them.
    if (shown) shown->visit(renderer, parentToWorld, parentOpacity);
    Scene::visit(renderer, parentToWorld, parentOpacity);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) { return create(duration, scene, Color3B::BLACK); }

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createRef<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    _color = color;
    Director* d = Director::getInstance();
    _cover = LayerColor::create(Color4B(color, 255), d->getVisibleSize().width, d->getVisibleSize().height);
    if (!_cover) return false;
    _cover->setPosition(d->getVisibleOrigin());
    // Starts invisible, so the first frame shows the outgoing scene unchanged.
    _cover->setOpacity(0);
    addChild(_cover);
    return true;
}

void TransitionFade::startTransition() {
    const float half = _duration / 2;
    // The scenes swap while the cover is opaque, which hides the cut. A 1 s fade covers for 0.5 s,
    // swaps, uncovers for 0.5 s and then finishes.
    _cover->runAction(Sequence::create({
        FadeIn::create(half),
        CallFunc::create([this] { showIncoming(true); }),
        FadeOut::create(half),
        CallFunc::create([this] { finish(); }),
    }));
}

} // namespace eng
