/*
 * Puts the global state that menu screens read into a known condition before each test and takes
 * it down afterwards: key-value store, data singleton, audio log, search paths and sprite frames.
 * Tests then show a scene, let its transition finish, tap nodes at their on-screen centres and
 * read the sounds back from the null player's log.
 */
#include "tests/support/MenusFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/StateDump.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/common/DeviceLanguage.h"
#include "game/common/LoadSlicer.h"
#include "game/data/GameDateManager.h"
#include "game/field/GameScene.h"

namespace testing_support {

namespace {

// Registers part of a picture as a named frame; if the texture or the frame cannot be made,
// nothing is registered and no error is raised here.
void frameFromImage(const char* file, const char* name, const eng::Rect& rect) {
    if (eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file))
        if (eng::SpriteFrame* frame = eng::SpriteFrame::create(texture, rect))
            eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
}

} // namespace

void MenusFixture::SetUp() {
    EngineFixture::SetUp();
    // The memory store goes in before the data singleton is renewed, so the instance fetched
    // further down starts on an empty store.
    eng::KeyValueStore::setInstance(std::make_unique<eng::MemoryKeyValueStore>());
    GameDateManager::DestorySelf();
    eng::AudioEngine::initialise("null");
    eng::nullAudioLog().clear();
    setDeviceLanguage("en");
    _savedPaths = eng::FileUtils::getInstance().getSearchPaths();
    eng::FileUtils::getInstance().setSearchPaths({SLICEFIELD_TEST_ASSET_DIR});

    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("image1.plist");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("skins.plist");
    Common::loadSlicer(180, 0);
    frameFromImage("game_progressStrip.png", "game_progressStrip", eng::Rect(0, 0, 508, 96));
    frameFromImage("bg_game.png", "bg_game", eng::Rect(0, 0, 1242, 2208));

    GameDateManager* data = GameDateManager::getInstance();
    data->initDate();
    data->setCurLanguage(1);
    // Height over width: the default 750 by 1334 frame gives about 1.78.
    data->_screenRatio = _frame.height / _frame.width;
    host = std::make_unique<testsupport::RecordingHost>();
}

void MenusFixture::TearDown() {
    // The engine goes down first, while the data singleton and the store it may use still exist.
    EngineFixture::TearDown();
    host.reset();
    GameDateManager::DestorySelf();
    eng::KeyValueStore::setInstance(nullptr);
    eng::FileUtils::getInstance().setSearchPaths(_savedPaths);
}

void MenusFixture::useScreen(float widthPx, float heightPx) {
    _frame = eng::Size(widthPx, heightPx);
    director()->setFrameSize(widthPx, heightPx);
    GameDateManager::getInstance()->_screenRatio = heightPx / widthPx;
}

void MenusFixture::useLanguage(int language) {
    GameDateManager::getInstance()->setCurLanguage(language);
    setDeviceLanguage(language == 0 ? "zh" : "en");
}

void MenusFixture::show(eng::Scene* scene) {
    // Only the first scene can be run directly; later ones have to replace the running scene.
    if (!director()->getRunningScene()) director()->runWithScene(scene);
    else director()->replaceScene(scene);
    runFrames(1);
    settle();
}

void MenusFixture::settle() {
    // The cap keeps a transition that never ends from hanging the test; the loop then just stops,
    // without reporting it.
    for (int i = 0; i < 120 && director()->isChangingScene(); ++i) runFrames(1);
}

std::string MenusFixture::screenName() { return eng::runningScreenName(); }

int MenusFixture::plays(const std::string& file) {
    int n = 0;
    for (const eng::AudioCall& call : eng::nullAudioLog())
        if (call.op == "play" && call.file == file) ++n;
    return n;
}

void MenusFixture::clearSounds() { eng::nullAudioLog().clear(); }

eng::Vec2 MenusFixture::screenCentre(eng::Node* node) {
    const eng::Size s = node->getContentSize();
    // The centre is taken in the node's own space, (100, 40) for a 200 by 80 node, and then
    // carried through its parents' transforms.
    return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

void MenusFixture::tapNode(eng::Node* node) { tap(screenCentre(node)); }

} // namespace testing_support
