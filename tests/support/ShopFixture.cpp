/*
 * Drives the running shop through its own members: cells, list position and buttons are reached
 * directly, and time passes only by running frames. The shop must be open before the other helpers
 * are used, since they take the running layer without testing it for null.
 */
#include "tests/support/ShopFixture.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "game/data/GameDateManager.h"
#include "game/data/OwnershipString.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"

namespace testing_support {

ShopLayer* ShopFixture::openShop(int coins, GAME_MODE returnMode) {
    GameDateManager::getInstance()->setCoin(coins);
    show(ShopLayer::scene(returnMode));
    // Sounds and host calls made while opening are dropped, so a test sees only what follows.
    clearSounds();
    host->take();
    return shop();
}

ShopLayer* ShopFixture::shop() const { return running<ShopLayer>(); }

ShopItem* ShopFixture::cell(bool balls, int k) const {
    const std::vector<ShopItem*>& items = balls ? shop()->_ballItems : shop()->_slicerItems;
    return k >= 0 && k < static_cast<int>(items.size()) ? items[k] : nullptr;
}

eng::Vec2 ShopFixture::cellOnScreen(bool balls, int k) const { return screenCentre(cell(balls, k)); }

void ShopFixture::placeList(float y) { shop()->activeLayer()->setPositionY(y); }

void ShopFixture::pressVideo() { shop()->_videoItem->activate(); }

std::vector<std::string> ShopFixture::countFor(float seconds) {
    eng::Label* label = shop()->_coinLabel;
    // The first entry is the text before any frame runs.
    std::vector<std::string> seen{label->getString()};
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        runFrames(1);
        if (label->getString() != seen.back()) seen.push_back(label->getString());
    }
    return seen;
}

// Runs the full 3 * 60 = 180 frames, with no early stop.
void ShopFixture::finishCount() { countFor(3.0f); }

bool ShopFixture::isOwned(const std::string& ownership, int k) {
    const std::vector<int> states = parseOwnershipString(ownership);
    // An index past the end of the parsed list counts as not owned; k must not be negative.
    return k < static_cast<int>(states.size()) && states[k] != 0;
}

} // namespace testing_support
