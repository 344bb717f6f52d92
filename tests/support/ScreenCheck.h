#pragma once
// Checks a drawn screen against its own layout: a key element (a button, a card, the slicer) is
// found in the running scene, and the picture must show it where its box lies, that is the
// element's own texture, tinted as the node is, at a good share of the places its opaque pixels
// land on. A screen whose key element is missing, hidden, faded, covered or drawn elsewhere
// fails with a message that names it.
#include <functional>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Image.h"

namespace testing_support {

// Finds the element's sprite in the running scene; null when it is not there.
using ElementFinder = std::function<eng::Sprite*(eng::Node* scene)>;

struct KeyElement {
    std::string what;     // for messages
    ElementFinder find;
};

// The first sprite that shows the atlas frame, visible all the way up.
ElementFinder byFrame(const std::string& frameName);
// The first visible sprite drawn from the single image file.
ElementFinder byFile(const std::string& file);
// The node with that tag directly under the scene's first layer or the scene, when a sprite.
ElementFinder byTag(int tag);
// The largest visible sprite with a texture under the first node that `match` accepts.
ElementFinder largestSpriteUnder(const std::function<bool(eng::Node*)>& match);

// "" when the shot shows the sprite; otherwise why not. The shot is the whole frame, as drawn
// with the director's visible origin and frame scale.
std::string checkShown(const eng::Image& shot, eng::Sprite* sprite);

// True when every ancestor up to the root and the node itself are visible.
bool visibleAllTheWay(const eng::Node* node);

} // namespace testing_support
