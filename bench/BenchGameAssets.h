// What every bench that builds a play scene needs first: a quiet log, a memory store, the game's
// atlases and background frame, the store's defaults and the selected slicer. Benches that never
// leave the game can call this once from their set-up.
#pragma once

#include <memory>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/LoadSlicer.h"
#include "game/data/GameDateManager.h"

inline GameDateManager* loadGameAssetsForBench() {
    eng::setLogQuiet(true);
    eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
    eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_BENCH_ASSET_DIR});
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("image1.plist");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("skins.plist");
    if (eng::Texture2D* bg = eng::TextureCache::getInstance().addImage("bg_game.png"))
        eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::create(bg, eng::Rect(0, 0, 1242, 2208)),
                                                            "bg_game");
    GameDateManager* store = GameDateManager::getInstance();
    store->initDate();
    return store;
}
