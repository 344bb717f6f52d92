#pragma once
// The scene-graph node: transform, children, actions, timers and an optional physics body.
//
// Coordinates are design points, origin lower left, y up; rotation in degrees, clockwise
// positive. Opacity cascades to children; colour does not. A Layer or Scene ignores its anchor
// for positioning (its position is its lower-left corner) unless told otherwise, but the
// anchor is still the pivot of scale and rotation.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Action;
class Scene;
class Renderer;
class NodeBody;
class PhysicsBody;
class Scheduler;
class ActionManager;
class EventDispatcher;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- transform -------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorForPosition; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale (the engine's convention when both differ).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // Node-to-parent transform.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The content rectangle (0, 0, width, height) through the node-to-parent transform.
    Rect getBoundingBox() const;

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The AR variants measure from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- appearance ------------------------------------------------------------------
    virtual void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }
    virtual void setColor(const Color3B& c) { _color = c; }
    const Color3B& getColor() const { return _color; }
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    uint8_t getOpacity() const { return _opacity; }
    // Opacity with the parents' opacities multiplied in (as of the last visit or now).
    uint8_t getDisplayedOpacity() const;

    // --- tree ------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // cleanup stops the node's actions and timers (recursively).
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    // The children sorted as they are drawn: by z-order, then order of adding.
    const std::vector<Node*>& getChildrenInDrawOrder() {
        sortChildrenIfNeeded();
        return _children;
    }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene this node is in (walking up), or null.
    Scene* getScene() const;
    bool isRunning() const { return _running; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& n) { _name = n; }
    const std::string& getName() const { return _name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* p) { _userData = p; }

    // --- lifecycle -------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its children.
    virtual void cleanup();

    // --- actions ---------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers ----------------------------------------------------------------------
    // Keys identify a callback so that it can be rescheduled (replacing interval, repeat and
    // delay) or unscheduled. repeat = REPEAT_FOREVER or the number of extra calls.
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;
    using TimerCallback = std::function<void(float)>;
    void schedule(const TimerCallback& cb, const std::string& key);
    void schedule(const TimerCallback& cb, float interval, const std::string& key);
    void schedule(const TimerCallback& cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(const TimerCallback& cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame while running; a second call changes nothing.
    void scheduleUpdate();
    // Updates run in ascending priority; scheduleUpdate uses 0.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);
    // Pause/resume this node's actions, timers and event listeners (not its children's).
    // A node out of the running scene is paused; onEnter resumes it, onExit pauses it.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // Pauses this node and everything under it (a scene that is being left).
    void pauseRecursively();

    // --- physics ---------------------------------------------------------------------
    // Attaches (retains) a body, replacing any other; null removes the body from the node.
    // The node talks to it only as a NodeBody; the body's own type is kept for the caller, who
    // includes physics (the scene layer never does).
    template <class Body>
    void setPhysicsBody(Body* body) {
        attachBody(body, body);
    }
    void setPhysicsBody(std::nullptr_t) { attachBody(nullptr, nullptr); }
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }
    // Called by the physics world after a step: moves the node without moving the body back.
    void setPositionFromPhysics(const Vec2& worldPosition);

    // --- drawing ---------------------------------------------------------------------
    // Visits children with z < 0, draws itself, then the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    // Emits the node's own triangles; transform maps content space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity);

    // Name of the node's class for dumps and logs ("Sprite", "ClassicGame").
    virtual std::string describe() const { return "Node"; }

    // True for nodes (layers) that keep at most one event listener of each kind of their own:
    // registering a second touch or keyboard listener for them replaces the first, so no
    // touch or key is handled twice.
    virtual bool keepsOneListenerOfEachKind() const { return false; }

    template <typename T, typename... Args>
    friend T* createRef(Args&&... args);

protected:
    Node();
    // The body attached as what the node talks to and as its own type (the same object).
    void attachBody(NodeBody* body, PhysicsBody* asItself);
    // Content size, anchor, skew or the anchor rule changed: the transform must be rebuilt.
    void markTransformDirty() { _transformDirty = true; }
    void sortChildrenIfNeeded();
    virtual void transformChanged();

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0, _skewX = 0, _skewY = 0;
    bool _ignoreAnchorForPosition = false;
    bool _visible = true;
    Color3B _color;
    uint8_t _opacity = 255;
    uint8_t _displayedOpacity = 255;

    std::vector<Node*> _children;
    Node* _parent = nullptr;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    bool _childrenDirty = false;
    int _tag = -1;
    std::string _name;
    void* _userData = nullptr;
    bool _running = false;
    bool _paused = true;
    bool _enterTransitionFinished = false;
    bool _updateScheduled = false;
    NodeBody* _body = nullptr;
    PhysicsBody* _physicsBody = nullptr;  // _body as its own type, never used here
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
};

} // namespace eng
