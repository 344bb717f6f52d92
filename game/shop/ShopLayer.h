#pragma once
// The shop: a screen of its own where the player buys and selects ball skins (21) and
// slicers (15) with coins, one scrolling grid per tab, and watches a rewarded video for free
// coins. Every purchase and selection is stored at once, so leaving by any way keeps it.
// It goes back to the screen that opened it: the main menu, or the end screen rebuilt from
// the piece lists the data store saved.
//
// The newest shop is the instance (getInstance); it takes the coins of the rewarded videos it
// asked for while it is the current screen.
#include <string>
#include <vector>

#include "game/data/GameMode.h"
#include "game/data/Languages.h"
#include "game/data/RewardedVideoListener.h"
#include "game/ui/BaseLayer.h"

namespace eng {
class Label;
class Layer;
class MenuItem;
class MenuItemToggle;
class Scene;
class Sprite;
} // namespace eng

class ShopItem;

class ShopLayer : public BaseLayer, public RewardedVideoListener {
public:
    static constexpr int kNoEnoughTag = 5;  // also its z order
    static constexpr int kRateTag = 1230;   // also its z order
    static constexpr float kFadeSeconds = 0.3f;
    // A touch that moved no more than this (squared, in points) is a tap.
    static constexpr float kTapDistanceSquared = 36.0f;
    static constexpr float kGlideSeconds = 0.25f;
    static constexpr float kBallsGlide = 25.0f;
    static constexpr float kSlicersGlide = 35.0f;
    static constexpr int kCoinStep = 2;
    // Every count of the coin label takes this long in all, whatever the amount.
    static constexpr float kCountSeconds = 1.2f;
    static constexpr float kCountDelay = 0.1f;
    static constexpr float kCellScale = 0.62f;

    static eng::Scene* scene(GAME_MODE mode);
    static ShopLayer* create(GAME_MODE mode);
    // The newest shop, or null once it is gone.
    static ShopLayer* getInstance();

    ShopLayer();
    ~ShopLayer() override;
    using BaseLayer::init;
    bool init(GAME_MODE mode);

    void onEnter() override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override;

    // n coins earned by a rewarded video the shop asked for.
    void showVideo_call(int n) override;

    void mainCall();
    void backCall();
    void ballsCall(eng::Ref* sender);
    void sliceCall(eng::Ref* sender);
    void showVideo(eng::Ref* sender);

    // A tap on cell k of a grid.
    void selectedBallsItem(int k);
    void selectedSlicersItem(int k);

    void loadSource();
    void saveBallsData();
    void saveSlicersData();
    void balls_layer();
    void slicers_layer();

    void settingCoin(float dt);
    void settingCoin2(float dt);
    void onKeyDown();

    // Whether a stored ownership token means owned: its leading decimal number is not zero.
    static bool isOwnedToken(const std::string& token);
    // The scrolling list that touches move: the slicers' while their tab is active, else the
    // balls' while theirs is, else none.
    eng::Layer* activeLayer() const;
    bool slicersActive() const;

    std::string describe() const override { return "ShopLayer"; }

    // --- fields, as the shop's parts read them -----------------------------------------
    int _shownCoins = 0;
    int _coins = 0;
    eng::Label* _coinLabel = nullptr;
    eng::MenuItemToggle* _ballsTab = nullptr;
    eng::MenuItemToggle* _slicersTab = nullptr;
    eng::Layer* _ballsLayer = nullptr;
    eng::Layer* _slicersLayer = nullptr;
    eng::Sprite* _topStrip = nullptr;
    eng::Sprite* _bottomStrip = nullptr;
    std::vector<ShopItem*> _ballItems;
    std::vector<ShopItem*> _slicerItems;
    float _ballsEndY = 0, _ballsStartY = 0;
    float _slicersEndY = 0, _slicersStartY = 0;
    std::vector<std::string> _ballFlags;
    std::vector<std::string> _slicerFlags;
    GAME_MODE _returnMode = MODE_NONE;
    float _videoScale = 0;
    eng::MenuItem* _backItem = nullptr;

    // The title and the video button, kept for the screen-shape variants and tests.
    eng::Label* _title = nullptr;
    eng::MenuItem* _videoItem = nullptr;
    eng::MenuItem* _homeItem = nullptr;

private:
    void buildHeader(const eng::Size& W, const Language& language);
    void buildButtons(const eng::Size& W, const Language& language);
    void buildStrips(const eng::Size& W);
    void applyScreenRatio(float ratio);

    eng::Layer* buildGrid(bool balls);
    void selectItem(bool balls, int k);
    // The cell under a point of the shop's own space, in the active list; -1 for none.
    int cellAt(const eng::Vec2& shopPoint) const;
    bool onStrip(const eng::Vec2& shopPoint) const;
    void glide(float lastMoveY);

    // The coin label counts from _shownCoins to _coins in steps of two over kCountSeconds.
    void startCount(bool down, int amount);
    void showCoins(int coins);
    // Leaves for the main menu or the rebuilt end screen; false when the screen stays.
    bool leaveForMainMenu();
    bool leaveForEndScreen();

    // The finger's latest movement in y while the current touch lasts. The release often
    // comes where the last move ended (a mouse always does), so its own movement is nothing.
    float _lastMoveY = 0;
};
