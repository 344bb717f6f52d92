#pragma once
// Scene transitions. A transition is handed to Director::replaceScene in place of the scene.
//
// When it starts, the outgoing scene is frozen (its actions, timers and updates stop; it is
// still drawn) and the incoming scene's onEnter runs. When its time is up, the outgoing
// scene's onExit runs, then the incoming scene's onEnterTransitionDidFinish, and the incoming
// scene becomes the running scene.
#include "engine/base/Color.h"
#include "engine/nodes/Scene.h"

namespace eng {

class LayerColor;

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }

    // Director: the transition begins, taking over from `outgoing` (may be null).
    void begin(Scene* outgoing);
    // Director: the transition has ended; drops its scenes.
    void releaseScenes();

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
    std::string describe() const override { return "TransitionScene"; }

protected:
    bool initWithDuration(float duration, Scene* incoming);
    // Starts whatever moves the transition along; it calls finish() at the end.
    virtual void startTransition() = 0;
    void finish();
    // Which scene is drawn under the transition's own children.
    void showIncoming(bool on) { _showIncoming = on; }

    RefPtr<Scene> _inScene, _outScene;
    float _duration = 0;
    bool _showIncoming = false;
};

// Fades the outgoing scene to a colour (black unless told) in half the time, then the
// incoming scene from it in the other half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool init(float duration, Scene* scene, const Color3B& color);
    std::string describe() const override { return "TransitionFade"; }

protected:
    void startTransition() override;
    Color3B _color;
    LayerColor* _cover = nullptr;  // child
};

} // namespace eng
