/*
 * Prepares the globals a play scene depends on, then undoes them so that one test's store, sounds
 * or search paths do not reach the next. Played sounds are not intercepted but filtered out of the
 * null audio player's log, which is cleared on both set-up and tear-down.
 */
#include "tests/support/PlayFieldFixture.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/AudioManager.h"
#include "game/common/LoadSlicer.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"

namespace testing_support {

// A field whose init fails is deleted here and null returned. A good one is autoreleased, so the
// caller must add it to a parent or retain it to keep it.
BarePlayField* BarePlayField::create() {
    auto* field = new BarePlayField();
    if (field->init()) {
        field->autorelease();
        return field;
    }
    delete field;
    return nullptr;
}

void PlayFieldFixture::SetUp() {
    EngineFixture::SetUp();
    // Store first, then the singletons: whatever they read when next created comes from the empty
    // memory store.
    eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
    GameDateManager::DestorySelf();
    AudioManager::destorySelf();
    eng::AudioEngine::initialise("null");
    eng::nullAudioLog().clear();

    _savedPaths = eng::FileUtils::getInstance().getSearchPaths();
    eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_TEST_ASSET_DIR});
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("image1.plist");
    frames.addSpriteFramesWithFile("skins.plist");
    if (eng::Texture2D* bg = eng::TextureCache::getInstance().addImage("bg_game.png"))
        frames.addSpriteFrame(eng::SpriteFrame::create(bg, eng::Rect(0, 0, 1242, 2208)), "bg_game");

    GameDateManager* store = GameDateManager::getInstance();
    store->initDate();
    // Has to follow initDate, since the picture to load depends on the selected slicer in the
    // store.
    Common::loadSlicer(180, store->getSelectedSlicer());
    const eng::Size frame = frameSize();
    store->_screenRatio = frame.height / frame.width;
    store->_curScreen = MODE_CLASSIC;
}

void PlayFieldFixture::TearDown() {
    EngineFixture::TearDown();
    eng::FileUtils::getInstance().setSearchPaths(_savedPaths);
    GameDateManager::DestorySelf();
    AudioManager::destorySelf();
    // The store is removed only after the managers are gone, so they still have one while they are
    // destroyed.
    eng::KeyValueStore::setInstance(nullptr);
    eng::nullAudioLog().clear();
}

std::vector<std::string> PlayFieldFixture::playedSounds() {
    std::vector<std::string> files;
    for (const eng::AudioCall& call : eng::nullAudioLog())
        if (call.op == "play") files.push_back(call.file);
    return files;
}

void PlayFieldFixture::clearSounds() { eng::nullAudioLog().clear(); }

int PlayFieldFixture::timesPlayed(const std::string& file) {
    // Counts exact matches of the file name, so the path must be written as the game passes it to
    // the player.
    const std::vector<std::string> files = playedSounds();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

} // namespace testing_support
