/*
 * Turns a screen name into a scene and fades to it. A request made before loading ends is kept in
 * g_requested for whoever finishes the loading; after setLoadingFinished(true) the same call
 * replaces the running scene at once. Accepted names come from kPlayModes plus three fixed ones,
 * so a mode added to that table becomes a valid name here without further change.
 */
#include "game/app/StartScreens.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Scene.h"
#include "game/app/ScreenRouting.h"
#include "game/data/PlayModes.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/MainGameScene.h"

namespace {
std::string g_requested;
bool g_loadingFinished = false;
} // namespace

const std::vector<std::string>& startScreenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PlayMode& mode : kPlayModes) all.push_back(mode.name);
        for (const char* screen : {"menu", "help", "shop"}) all.push_back(screen);
        return all;
    }();
    return names;
}

bool openStartScreen(const std::string& name) {
    const auto& names = startScreenNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        eng::logWarning("start: there is no screen \"%s\"; the game opens as usual", name.c_str());
        return false;
    }
    if (g_loadingFinished) {
        replaceWithStartScreen(name);
        return true;
    }
    // A second valid request before loading ends overwrites the first, so the last one wins.
    g_requested = name;
    return true;
}

const std::string& requestedStartScreen() { return g_requested; }
void clearStartScreenRequest() { g_requested.clear(); }
void setLoadingFinished(bool finished) { g_loadingFinished = finished; }

eng::Scene* createStartScreen(const std::string& name) {
    if (name == "help") return HelpLayer::scene();
    if (name == "menu") return MainGameScene::createScene();
    // newModeScene may still give null for a known mode, so a valid name does not guarantee a
    // scene.
    if (const PlayMode* mode = playModeNamed(name.c_str())) return newModeScene(mode->code);
    if (name == "shop") return newShopScene(MODE_NONE);
    return nullptr;
}

float startScreenFadeSeconds(const std::string& name) {
    if (name == "help" || name == "shop") return 0.3f;
    if (name == "menu") return 0.35f;
    return 0.5f;  // a game, as started from its card
}

void replaceWithStartScreen(const std::string& name) {
    eng::Scene* next = createStartScreen(name);
    if (!next) {
        eng::log("start: the %s screen is not in the game yet; an empty screen stands in", name.c_str());
        // The fade needs a scene to lead into, so null is replaced before the transition is built.
        next = eng::Scene::create();
    }
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(startScreenFadeSeconds(name), next));
}
