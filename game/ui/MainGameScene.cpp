/*
 * Builds the start menu and runs its card carousel. init lays out the fixed parts and leaves the
 * cards to gameModeInit. Arrows and swipes both go through leftCall and rightCall, which move
 * _pageIndex within the limits held in _canLeft and _canRight; slideToPage then turns the index
 * into a scroll offset. A card tap, the help button and the back key each check
 * ui::isLeavingScreen, note MODE_MAIN_MENU as the previous screen and pass ui::leaveFor a function
 * that builds the next scene.
 */
#include "game/ui/MainGameScene.h"

#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/bridge/NativeBridge.h"
#include "game/data/GameDateManager.h"
#include "game/common/ScreenRoutes.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/MenuLayer.h"
#include "game/ui/ModeItem.h"
#include "game/ui/OverlayDump.h"
#include "game/ui/QuitScene.h"
#include "game/ui/ScreenKit.h"

eng::Scene* MainGameScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainGameScene* layer = MainGameScene::create()) scene->addChild(layer);
    return scene;
}

MainGameScene* MainGameScene::create() { return eng::createRef<MainGameScene>(); }

bool MainGameScene::init() {
    if (!BaseGameLayer::init()) return false;
    // gameModeInit appends to this list, so it has to start empty.
    _modeItems.clear();
    GameDateManager* data = GameDateManager::getInstance();
    // This must be set before gameModeInit runs: the progress strip on a card shows that card's
    // own mode only while the current screen is MODE_MAIN_MENU.
    data->_curScreen = MODE_MAIN_MENU;
    data->_level = 0;
    registerOverlayDump();

    const ui::VisibleArea visible = ui::visibleArea();
    const eng::Size& W = visible.size;
    const eng::Vec2& O = visible.origin;

    // The background's centre sits at the visible origin; drawn at its size over the
    // visible area's it reaches past every edge of the screen.
    if (eng::Sprite* background = ui::makeFrameSprite("bg_game")) {
        background->setPosition(O);
        const eng::Size size = background->getContentSize();
        background->setScale(size.width / W.width, size.height / W.height);
        addChild(background, 0);
    }
    eng::Sprite* coin = ui::makeFrameSprite("coin.png");
    if (coin) {
        coin->setPosition(O.x + W.width * 0.9f, O.y + W.height * 0.96f);
        coin->setScale(0.75f);
        addChild(coin, 0);
    }
    _coins = data->getCoin();
    if ((_coinLabel = eng::Label::createWithBMFont(ui::kNumberFont, std::to_string(_coins)))) {
        // Anchored at its right edge, the number grows to the left as it gains digits and keeps
        // its 15-point gap from the coin.
        _coinLabel->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
        if (coin)
            _coinLabel->setPosition(coin->getPositionX() - coin->getBoundingBox().size.width * 0.5f - 15, coin->getPositionY());
        _coinLabel->setScale(0.9f);
        addChild(_coinLabel, 0);
    }
    if (eng::Sprite* title = ui::makeFrameSprite(ui::localPicture("main_classic_title.png", "main_classic_title.png"))) {
        title->setPosition(O.x + W.width * 0.5f, O.y + W.height * 0.88f);
        // The title is scaled to 63% of the visible width whatever its picture size: 600 wide on a
        // 1000-wide area gives 630 / 600 = 1.05. A zero width would divide by zero, so it is left
        // unscaled.
        if (title->getContentSize().width > 0) title->setScale(W.width * 0.63f / title->getContentSize().width);
        addChild(title, 0);
    }

    auto* menu = eng::Menu::create();
    if ((_leftItem = ui::makeFrameButton("main_next_arrow.png", [this](eng::Ref*) { leftCall(); }))) {
        _leftItem->setRotation(180);
        // The carousel starts on kFirstPage with _canLeft false, so the left arrow starts hidden
        // to match.
        _leftItem->setVisible(false);
        // Button positions leave out the visible origin because the whole menu is moved by it
        // below.
        _leftItem->setPosition(W.width * 0.06f, W.height * 0.58f);
        _leftItem->setScale(0.65f);
        menu->addChild(_leftItem);
    }
    if ((_rightItem = ui::makeFrameButton("main_next_arrow.png", [this](eng::Ref*) { rightCall(); }))) {
        _rightItem->setPosition(W.width * 0.94f, W.height * 0.58f);
        _rightItem->setScale(0.65f);
        menu->addChild(_rightItem);
    }
    if ((_helpItem = ui::makeFrameButton("help.png", [this](eng::Ref*) { helpCall(); }))) {
        _helpItem->setScale(0.7f);
        // The box is measured after scaling, so the margins of 20 and 21 points apply to the
        // button as drawn.
        const eng::Size box = _helpItem->getBoundingBox().size;
        _helpItem->setPosition(box.width * 0.5f + 20, W.height - box.height * 0.5f - 21);
        menu->addChild(_helpItem);
    }
    menu->setPosition(O);
    addChild(menu, 2);

    if ((_menuLayer = MenuLayer::create())) {
        _menuLayer->_mode = MODE_NONE;
        _menuLayer->setPosition(O);
        addChild(_menuLayer, 2);
    }
    gameModeInit();
    return true;
}

void MainGameScene::gameModeInit() {
    // The order of the list matters: onTouchEnded uses -_pageIndex as an index into it.
    for (const PlayMode& mode : kPlayModes)
        if (ModeItem* card = ModeItem::create(mode.code)) _modeItems.push_back(card);
    const ui::VisibleArea visible = ui::visibleArea();
    _scrollView = eng::ScrollView::create(
        eng::Size(visible.size.width + visible.origin.x, visible.size.height + visible.origin.y));
    // This equals pageOffset(kFirstPage), so the first card is centred without a slide.
    _scrollView->setContentOffset(visible.origin);
    _scrollView->setDirection(eng::ScrollView::Direction::HORIZONTAL);
    // The menu drags the cards itself: a drag must start on a card, and it snaps to pages.
    _scrollView->setTouchEnabled(false);
    for (ModeItem* card : _modeItems) _scrollView->addChild(card);
    addChild(_scrollView, 0);
}

void MainGameScene::onEnter() {
    // The help screen and the not-enough-coins dialog switch the banner off, so it is switched on
    // again whenever the menu is entered.
    NativeBridge::showAdMobBanner(true);
    BaseGameLayer::onEnter();
    // The layer keeps one touch listener of its own, so the one enabled when the fade has
    // finished is this same listener and no tap is handled twice.
    openTouch();
    open_onKeyReleased();
}

// Pages are zero or negative, so later pages push the content to the left. With a visible width of
// 1000 and origin 0, page -2 gives 2 x 690 = 1380 points to the left, an x of -1380.
eng::Vec2 MainGameScene::pageOffset(int page) const {
    const ui::VisibleArea visible = ui::visibleArea();
    return eng::Vec2(visible.origin.x + static_cast<float>(page) * visible.size.width * ModeItem::kPageWidth, visible.origin.y);
}

// The target comes from _pageIndex and not from the present offset, so calling this with the index
// unchanged brings a dragged carousel back to its page.
void MainGameScene::slideToPage() {
    if (_scrollView) _scrollView->setContentOffsetInDuration(pageOffset(_pageIndex), kSlideSeconds);
}

ModeItem* MainGameScene::cardAt(const eng::Vec2& location) const {
    for (ModeItem* card : _modeItems) {
        // A bounding box is expressed in the space of the card's parent, so the screen point is
        // converted to that space; this takes the current scroll into account.
        const eng::Vec2 p = card->getParent()->convertToNodeSpace(location);
        if (card->getBoundingBox().containsPoint(p)) return card;
    }
    return nullptr;
}

bool MainGameScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // onTouchMoved adds the whole distance since the touch began, not the step since the last
    // event, so it needs the offset from that moment.
    if (_scrollView) _touchStartOffset = _scrollView->getContentOffset();
    return cardAt(touch->getLocation()) != nullptr;
}

void MainGameScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!_scrollView) return;
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    // Just the horizontal distance is applied; y keeps its starting value, so a slanted drag
    // cannot lift the cards.
    _scrollView->setContentOffset(eng::Vec2(_touchStartOffset.x + dx, _touchStartOffset.y), false);
}

void MainGameScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 start = touch->getStartLocation();
    const eng::Vec2 end = touch->getLocation();
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // Squared lengths are compared, which saves a square root: a move of (6, 5) gives 61, within
    // 64, and is a tap, while (6, 6) gives 72 and is a drag.
    if (dx * dx + dy * dy <= kTapDistance * kTapDistance) {
        if (ui::isLeavingScreen()) return;
        ui::playButtonSound();
        GAME_MODE chosen = MODE_NONE;
        // Page -2 becomes index 2. The range check below covers a list with fewer cards than
        // pages, including an empty one.
        const int centred = -_pageIndex;
        if (centred >= 0 && centred < static_cast<int>(_modeItems.size())) {
            ModeItem* card = _modeItems[centred];
            // A tap on a neighbouring card that shows at the side misses this box and leaves
            // chosen at MODE_NONE.
            if (card->getBoundingBox().containsPoint(card->getParent()->convertToNodeSpace(end))) chosen = card->_mode;
        }
        GameDateManager::getInstance()->_lastScreen = MODE_MAIN_MENU;
        if (isPlayMode(chosen)) startMode(chosen);
        return;
    }
    // On a 1000-wide area the page turns beyond 120 points. Dragging right (dx above 0) brings
    // back the previous card, dragging left the next one; a shorter drag slides back to the
    // current page.
    if (std::fabs(dx) > ui::visibleArea().size.width * kSwipeShare) {
        if (dx >= 0) leftCall();
        else rightCall();
    } else {
        slideToPage();
    }
}

void MainGameScene::startMode(GAME_MODE mode) {
    ui::leaveFor(0.5f, [mode] { return createModeScene(mode); }, gameModeName(mode));
}

// Hiding the arrow is not enough to stop at the first page, because a swipe also arrives here;
// _canLeft is the real limit. At the limit the page is kept and the slide undoes the drag. Going
// from page -1 to 0 shows both arrows, then hides the left one and clears _canLeft.
void MainGameScene::leftCall() {
    ui::playButtonSound();
    if (_canLeft) {
        if (_leftItem) _leftItem->setVisible(true);
        if (_rightItem) _rightItem->setVisible(true);
        _canRight = true;
        _pageIndex += 1;
        slideToPage();
        if (_pageIndex == kFirstPage) {
            if (_leftItem) _leftItem->setVisible(false);
            _canLeft = false;
        }
    } else {
        slideToPage();
    }
}

// The mirror of leftCall, counting down to kLastPage, which is 1 - 4 = -3 for four modes. Any step
// right makes a step left possible again, so _canLeft is set before the limit is tested.
void MainGameScene::rightCall() {
    ui::playButtonSound();
    if (_canRight) {
        if (_leftItem) _leftItem->setVisible(true);
        _canLeft = true;
        if (_rightItem) _rightItem->setVisible(true);
        _pageIndex -= 1;
        slideToPage();
        if (_pageIndex == kLastPage) {
            if (_rightItem) _rightItem->setVisible(false);
            _canRight = false;
        }
    } else {
        slideToPage();
    }
}

void MainGameScene::helpCall() {
    if (ui::isLeavingScreen()) return;
    // ScaleTo works with absolute sizes, so the second step must end at the 0.7 given in init or
    // the button would stay at another size.
    if (_helpItem) _helpItem->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.55f), eng::ScaleTo::create(0.2f, 0.7f)));
    ui::playButtonSound();
    GameDateManager::getInstance()->_lastScreen = MODE_MAIN_MENU;
    ui::leaveFor(0.3f, [] { return HelpLayer::scene(); }, "the help screen");
}

void MainGameScene::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    BaseGameLayer::onKeyReleased(code, event);
    if (code == eng::EventKeyboard::KeyCode::KEY_BACK) onKeyDown();
}

void MainGameScene::onKeyDown() {
    // Checked before the sound and the previous-screen code, so a back key pressed during a leave
    // changes nothing here.
    if (ui::isLeavingScreen()) return;
    ui::playButtonSound();
    GameDateManager::getInstance()->_lastScreen = MODE_MAIN_MENU;
    ui::leaveFor(0.3f, [] { return QuitScene::scene(); }, "the quit dialog");
}
