#pragma once
// A headless game with the shop open: the menus' fixture (generated assets, fresh store on
// first-launch defaults, recording host, a screen of any shape) plus ways to reach the
// shop's cells and buttons as a player's finger would.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/GameMode.h"
#include "tests/support/MenusFixture.h"

class ShopItem;
class ShopLayer;

namespace eng {
class Label;
class Layer;
}

namespace testing_support {

class ShopFixture : public MenusFixture {
protected:
    // Opens the shop as the running screen (after any fade) with this balance.
    ShopLayer* openShop(int coins = 0, GAME_MODE returnMode = MODE_NONE);
    ShopLayer* shop() const;

    // Cell k of the ball (or slicer) grid.
    ShopItem* cell(bool balls, int k) const;
    // Where cell k's centre is on screen.
    eng::Vec2 cellOnScreen(bool balls, int k) const;
    // Scrolls the active list so that its layer's y is `y` (as a finished drag would).
    void placeList(float y);
    // Presses the free-coins button as its menu would.
    void pressVideo();
    // The texts the coin label shows, each time it changes, over the seconds.
    std::vector<std::string> countFor(float seconds);
    // Frames until the coin label stops changing (at most three seconds).
    void finishCount();

    static bool isOwned(const std::string& ownership, int k);
};

} // namespace testing_support
