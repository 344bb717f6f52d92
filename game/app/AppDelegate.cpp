#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "game/app/LoadingScene.h"
#include "game/app/ScreenRouting.h"
#include "game/data/GameDateManager.h"

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    // Every screen is laid out for 750 × 1334 points; the engine covers the frame with it
    // without borders, cutting the overflow on one axis.
    director->setDesignResolutionSize(750, 1334);
    // Before any screen: the menus find the modes and the shop through these routes.
    installScreenRoutes();
    director->runWithScene(LoadingScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    if (GameDateManager::getInstance()->getButtonSound()) eng::AudioEngine::getInstance().resumeAllEffects();
}
