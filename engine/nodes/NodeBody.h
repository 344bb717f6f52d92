#pragma once
// What a node knows of the body it carries: it says when the body is attached or detached,
// when the node enters or leaves a scene and when it is moved. The physics module sits above
// the scene and implements this, so a node never includes it.
#include "engine/base/Ref.h"

namespace eng {

class Node;
class Scene;

class NodeBody : public Ref {
public:
    // The node that carries the body, or null.
    virtual Node* getNode() const = 0;
    virtual void onAttached(Node* node) = 0;
    virtual void onDetached() = 0;
    virtual void onNodeEnteredScene(Scene* scene) = 0;
    virtual void onNodeExitedScene() = 0;
    // The node was moved, turned or scaled by hand or by an action.
    virtual void onNodeTransformChanged() = 0;
};

} // namespace eng
