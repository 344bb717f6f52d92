/*
 * Finds pictures, builds labels and buttons from them, and carries out the change from one screen
 * to the next. makeFrameSprite is the base of both button helpers, which pass over a missing
 * picture instead of using it. Nothing is remembered here: the language, the visible area and
 * whether a scene change is running are asked for on each call.
 */
#include "game/ui/ScreenKit.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/common/AudioManager.h"
#include "game/common/GameLanguage.h"
#include "game/data/GameDateManager.h"

namespace ui {

VisibleArea visibleArea() {
    eng::Director* director = eng::Director::getInstance();
    return {director->getVisibleSize(), director->getVisibleOrigin()};
}

std::string localPicture(const char* englishName, const char* baseName) {
    return localisedPicture(gameLanguage(), englishName, baseName);
}

const char* textFont() { return gameLanguage().font; }

void playButtonSound() { AudioManager::getInstance()->play_effect("sounds/button.wav"); }

eng::Label* makeLabel(const char* font, const std::string& text) {
    eng::Label* label = eng::Label::createWithBMFont(font, text);
    if (label) label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return label;
}

// A picture that is no frame of the atlases (a further language's words) is a file of its own.
eng::Sprite* makeFrameSprite(const std::string& frame) {
    // The atlases come first, so a frame found there wins over a file of the same name. A name
    // found in neither place still goes to the frame lookup below, which gives the null result.
    if (!eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame) && eng::FileUtils::getInstance().isFileExist(frame))
        return eng::Sprite::create(frame);
    return eng::Sprite::createWithSpriteFrameName(frame);
}

eng::MenuItemSprite* makeFrameButton(const std::string& frame, const eng::MenuItem::Callback& action) {
    // Each button state is a node of its own, so the one frame is made into two sprites.
    eng::Sprite* normal = makeFrameSprite(frame);
    eng::Sprite* selected = makeFrameSprite(frame);
    if (!normal || !selected) return nullptr;
    return eng::MenuItemSprite::create(normal, selected, action);
}

void setButtonFrame(eng::MenuItemSprite* item, const std::string& frame) {
    if (!item) return;
    eng::Sprite* normal = makeFrameSprite(frame);
    eng::Sprite* selected = makeFrameSprite(frame);
    // Both sprites must exist before either is swapped in, so a missing frame leaves the old look
    // whole and not half changed.
    if (!normal || !selected) return;
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
}

void addIfAny(eng::Node* parent, eng::Node* child, int z) {
    if (parent && child) parent->addChild(child, z);
}

bool isLeavingScreen() { return eng::Director::getInstance()->isChangingScene(); }

bool leaveFor(float fadeSeconds, const std::function<eng::Scene*()>& build, const char* what) {
    if (isLeavingScreen()) {
        eng::log("menus: the screen is already being left; %s ignored", what);
        return false;
    }
    eng::Scene* next = build();
    // Nothing has been replaced yet, so the caller can undo its own preparations on false, as the
    // pause overlay does with _lastScreen.
    if (!next) {
        eng::log("menus: %s is not in the game yet; the screen stays", what);
        return false;
    }
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(fadeSeconds, next));
    // True means the fade was handed over, not that it has finished; a caller that paused the
    // engine must resume it for the fade to run.
    return true;
}

} // namespace ui
