/*
 * Loads one numbered picture and puts a frame cut from it into the shared frame cache, under a
 * name built from the same number.
 */
#include "game/common/LoadSlicer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace Common {

void loadSlicer(int size, int index) {
    const std::string file = "slicer_" + std::to_string(index) + ".png";
    // Without a texture the function returns before it touches the cache.
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
    if (!texture) {
        eng::logWarning("slicer picture \"%s\" is missing; slicer %d has no frame", file.c_str(), index);
        return;
    }
    const float side = static_cast<float>(size);
    // The four squares lie side by side: a size of 100 gives a frame 400 wide and 100 high.
    eng::SpriteFrame* frame = eng::SpriteFrame::create(texture, eng::Rect(0, 0, 4 * side, side));
    if (frame) eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, "slicer" + std::to_string(index));
}

} // namespace Common
