/*
 * Describes the shop on screen as one JSON section of a state dump. Registration hands over the
 * writer once; each dump then looks the shop up afresh, so no shop pointer is kept between dumps.
 */
#include "game/shop/ShopDump.h"

#include "engine/core/Director.h"
#include "engine/core/StateDump.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"

namespace {

ShopLayer* runningShop() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // While a transition runs it is itself the running scene, so the dump gets no shop section.
    if (!scene || dynamic_cast<eng::TransitionScene*>(scene)) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* shop = dynamic_cast<ShopLayer*>(child)) return shop;
    return nullptr;
}

nlohmann::json ownedCells(const std::vector<ShopItem*>& items) {
    nlohmann::json out = nlohmann::json::array();
    // A null cell writes false, so later entries keep their index k.
    for (const ShopItem* item : items) out.push_back(item && item->isShownOwned());
    return out;
}

} // namespace

void writeShopDump(nlohmann::json& dump) {
    ShopLayer* shop = runningShop();
    if (!shop) return;
    nlohmann::json section;
    section["tab"] = shop->slicersActive() ? "slicers" : "balls";
    // The label's text, not _coins: during a count the two can differ.
    section["coinLabel"] = shop->_coinLabel ? shop->_coinLabel->getString() : "";
    if (eng::Layer* list = shop->activeLayer()) section["listY"] = list->getPositionY();
    section["balls"] = ownedCells(shop->_ballItems);
    section["slicers"] = ownedCells(shop->_slicerItems);
    // Where the free-coins button is on the screen, for a test's finger.
    if (shop->_videoItem && shop->_videoItem->getParent()) {
        // The button's position is in its parent's space, so the parent converts it.
        const eng::Vec2 at = shop->_videoItem->getParent()->convertToWorldSpace(shop->_videoItem->getPosition());
        section["videoButton"] = {at.x, at.y};
    }
    dump["shop"] = section;
}

void registerShopDump() {
    // Every ShopLayer::init calls this; the flag keeps a reopened shop from adding a second
    // writer.
    static bool registered = false;
    if (registered) return;
    registered = true;
    eng::addStateDumpWriter("shop", writeShopDump);
}
