/*
 * Reports the running scene's overlays and the main menu's carousel page to the state dump. A
 * recursive walk over the node tree finds the overlays, and registerOverlayDump() hooks the writer
 * in under the name "menus". With no scene or during a transition the overlay list is empty and
 * the page is left out.
 */
#include "game/ui/OverlayDump.h"

#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Scene.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/MainGameScene.h"

namespace {

// A node is added before its children, so an overlay lying on another one follows it in the list.
// The flag is true just for the scene's direct children, which keeps whole screens out.
void collectOverlays(eng::Node* node, bool isScreenLayer, std::vector<std::string>& out) {
    if (!isScreenLayer && dynamic_cast<BaseLayer*>(node)) out.push_back(node->describe());
    for (eng::Node* child : node->getChildrenInDrawOrder()) collectOverlays(child, false, out);
}

MainGameScene* runningMainMenu(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (auto* menu = dynamic_cast<MainGameScene*>(child)) return menu;
    return nullptr;
}

} // namespace

std::vector<std::string> shownOverlays() {
    std::vector<std::string> out;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<eng::TransitionScene*>(scene)) return out;
    // The scene's own layers are whole screens (the end screen, help, quit); what lies on
    // top of them is an overlay.
    for (eng::Node* screen : scene->getChildrenInDrawOrder()) collectOverlays(screen, true, out);
    return out;
}

void writeOverlayDump(nlohmann::json& dump) {
    // Written before the early return, so the key is present even when the list is empty.
    dump["overlays"] = shownOverlays();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<eng::TransitionScene*>(scene)) return;
    if (MainGameScene* menu = runningMainMenu(scene)) dump["carousel"] = {{"page", menu->_pageIndex}};
}

void registerOverlayDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eng::addStateDumpWriter("menus", writeOverlayDump);
}
