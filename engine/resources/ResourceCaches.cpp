#include "engine/resources/ResourceCaches.h"

#include "engine/resources/BitmapFont.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace eng {

void purgeAllResourceCaches() {
    // Callbacks of loads still in flight would reach screens that are gone.
    TextureCache::getInstance().discardAsyncLoads();
    BitmapFont::purgeCache();
    SpriteFrameCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
}

} // namespace eng
