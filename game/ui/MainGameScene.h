#pragma once
// The main menu: the coin balance, the title, a carousel of the four mode cards that the
// player drags, swipes or moves with two arrows, the help button and the button bar. A tap on
// the centred card starts its mode; the back key asks whether to quit.
//
// Carousel pages are 0 (the first mode of PlayModes.h) down to one per mode after it: the card
// of the mode in row r is centred on page -r.
// A move goes one page at a time; a drag shows anything in between and the end of the touch
// always settles on a page.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/ScrollView.h"
#include "game/data/PlayModes.h"
#include "game/field/BaseGameLayer.h"

namespace eng {
class Label;
class MenuItemSprite;
} // namespace eng

class ModeItem;
class MenuLayer;

class MainGameScene : public BaseGameLayer, public eng::ScrollViewDelegate {
public:
    static constexpr int kFirstPage = 0;
    static constexpr int kLastPage = 1 - static_cast<int>(kPlayModes.size());
    // A swipe that moves further than this share of the visible width turns the page.
    static constexpr float kSwipeShare = 0.12f;
    // A touch that moves at most this far (in points) is a tap.
    static constexpr float kTapDistance = 8.0f;
    static constexpr float kSlideSeconds = 0.2f;

    static eng::Scene* createScene();
    static MainGameScene* create();

    bool init() override;
    void onEnter() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override;

    void gameModeInit();
    void leftCall();
    void rightCall();
    void helpCall();
    void onKeyDown();

    // The scroll offset that centres the card of the given page.
    eng::Vec2 pageOffset(int page) const;

    std::string describe() const override { return "MainGameScene"; }

    std::vector<ModeItem*> _modeItems;
    eng::Label* _coinLabel = nullptr;
    int _coins = 0;
    eng::ScrollView* _scrollView = nullptr;
    eng::MenuItemSprite* _leftItem = nullptr;
    eng::MenuItemSprite* _rightItem = nullptr;
    int _pageIndex = kFirstPage;
    bool _canLeft = false;
    bool _canRight = true;
    eng::Vec2 _touchStartOffset;
    eng::MenuItemSprite* _helpItem = nullptr;
    MenuLayer* _menuLayer = nullptr;

private:
    void slideToPage();
    // The card under a point of the screen, or null.
    ModeItem* cardAt(const eng::Vec2& location) const;
    void startMode(GAME_MODE mode);
};
