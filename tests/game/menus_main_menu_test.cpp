// The main menu: the carousel's pages through the arrows, drags and swipes, a tap on the
// centred card, the help, quit and bar buttons, and its single touch listener.
#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/nodes/MenuItem.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/data/GameDateManager.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/MenuLayer.h"
#include "game/ui/ModeItem.h"
#include "game/ui/ScreenKit.h"
#include "tests/support/MenusFixture.h"

namespace {

// Drives the real menu through touches, keys or its button handlers, then reads its state, the
// counted clicks and the calls made to the host.
class MainMenuTest : public testing_support::MenusFixture {
protected:
    // Opening the menu makes host calls and may make sounds. Both records are emptied here so that
    // a test counts just what it causes itself; a test about entering must use show() directly.
    MainGameScene* openMenu() {
        show(MainGameScene::createScene());
        MainGameScene* menu = running<MainGameScene>();
        clearSounds();
        host->take();
        return menu;
    }
    eng::Size W() const { return director()->getVisibleSize(); }
    // Touch points are given in screen coordinates, so every position built from the visible size
    // has this origin added.
    eng::Vec2 O() const { return director()->getVisibleOrigin(); }
    // The centre of the screen at the cards' height.
    eng::Vec2 cardCentre() const { return O() + eng::Vec2(W().width * 0.5f, W().height * 0.483f); }
    // The finger goes half way, then all the way, with a frame after each step so that the menu
    // handles every event separately. A negative dx swipes left, towards the next page; the height
    // never changes.
    void drag(eng::Vec2 from, float dx) {
        touchDown(from);
        runFrames(1);
        touchMove(from + eng::Vec2(dx / 2, 0));
        runFrames(1);
        touchMove(from + eng::Vec2(dx, 0));
        runFrames(1);
        touchUp(from + eng::Vec2(dx, 0));
        runFrames(1);
    }
    // True only if both the normal and the pressed picture show the frame, so a button that swaps
    // just one of them fails. A frame that is not registered gives false.
    static bool shows(eng::MenuItemSprite* item, const std::string& frame) {
        auto* normal = dynamic_cast<eng::Sprite*>(item->getNormalImage());
        auto* selected = dynamic_cast<eng::Sprite*>(item->getSelectedImage());
        eng::SpriteFrame* wanted = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        return normal && selected && wanted && normal->isFrameDisplayed(wanted) && selected->isFrameDisplayed(wanted);
    }
};

TEST_F(MainMenuTest, ArrowsMoveOnePageAtATimeAndStopAtTheEnds) {
    MainGameScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GameDateManager::getInstance()->_curScreen, MODE_MAIN_MENU);
    // Pages count downwards from 0: each step to the right subtracts one, so the four cards are 0,
    // -1, -2 and -3 and a card's mode is the page with its sign turned.
    EXPECT_EQ(menu->_pageIndex, 0);
    EXPECT_FALSE(menu->_leftItem->isVisible());

    struct Step {
        bool right;
        int page;
        bool leftShown, rightShown, canLeft, canRight;
    };
    // Walks from the first page to the last and back, with one press too many at each end. There
    // the page stays put, and that side's arrow and its flag are both off.
    const Step steps[] = {
        {true, -1, true, true, true, true},   {true, -2, true, true, true, true},
        {true, -3, true, false, true, false}, {true, -3, true, false, true, false},  // past the end
        {false, -2, true, true, true, true},  {false, -1, true, true, true, true},
        {false, 0, false, true, false, true}, {false, 0, false, true, false, true},  // past the start
    };
    int sounds = 0;
    for (const Step& s : steps) {
        // The handlers are called directly because an arrow is hidden at its end and could not be
        // tapped there.
        if (s.right) menu->rightCall();
        else menu->leftCall();
        // Long enough for the slide to finish; the offset checked below would otherwise be caught
        // on the way.
        runSeconds(0.25f);
        EXPECT_EQ(buttonSounds(), ++sounds) << "every press clicks, even at an end";
        EXPECT_EQ(menu->_pageIndex, s.page);
        EXPECT_EQ(menu->_leftItem->isVisible(), s.leftShown) << "page " << s.page;
        EXPECT_EQ(menu->_rightItem->isVisible(), s.rightShown) << "page " << s.page;
        EXPECT_EQ(menu->_canLeft, s.canLeft);
        EXPECT_EQ(menu->_canRight, s.canRight);
        const eng::Vec2 offset = menu->_scrollView->getContentOffset();
        EXPECT_NEAR(offset.x, menu->pageOffset(s.page).x, 0.01) << "the card of mode " << -s.page << " is centred";
    }
}

// The same page turns as above, but through real touches on the arrows, which also proves that the
// buttons are wired to their handlers.
TEST_F(MainMenuTest, TheArrowButtonsTurnThePages) {
    MainGameScene* menu = openMenu();
    tapNode(menu->_rightItem);
    runSeconds(0.25f);
    EXPECT_EQ(menu->_pageIndex, -1);
    tapNode(menu->_leftItem);
    runSeconds(0.25f);
    EXPECT_EQ(menu->_pageIndex, 0);
}

TEST_F(MainMenuTest, ADragFollowsTheFingerAndTheEndOfTheTouchSnapsToAPage) {
    MainGameScene* menu = openMenu();
    const float page = W().width * ModeItem::kPageWidth;

    // The carousel follows the finger while it moves.
    touchDown(cardCentre());
    runFrames(1);
    touchMove(cardCentre() + eng::Vec2(-100, 30));
    runFrames(1);
    // The offset moves by exactly the finger's 100 points to the left, measured from the origin,
    // while the 30 points upwards are dropped.
    EXPECT_NEAR(menu->_scrollView->getContentOffset().x, O().x - 100, 0.01);
    EXPECT_NEAR(menu->_scrollView->getContentOffset().y, O().y, 0.01) << "only sideways";
    touchUp(cardCentre() + eng::Vec2(-100, 30));
    runSeconds(0.25f);
    // 100 points is more than 12 % of the width: the next page, with a click.
    EXPECT_EQ(menu->_pageIndex, -1);
    EXPECT_EQ(buttonSounds(), 1);
    // Once let go, the carousel rests a whole page along, not at the 100 points where the finger
    // left it.
    EXPECT_NEAR(menu->_scrollView->getContentOffset().x, O().x - page, 0.01);

    // A short swipe slides back silently.
    clearSounds();
    // 11 % of the width lies just under the 12 % that turns a page.
    drag(cardCentre(), W().width * 0.11f);
    runSeconds(0.25f);
    EXPECT_EQ(menu->_pageIndex, -1);
    EXPECT_EQ(buttonSounds(), 0);
    EXPECT_NEAR(menu->_scrollView->getContentOffset().x, O().x - page, 0.01);

    // A long swipe to the right goes back a page.
    drag(cardCentre(), W().width * 0.2f);
    // A swipe of 20 % is over the limit, and its positive sign takes page -1 back to 0.
    runSeconds(0.25f);
    EXPECT_EQ(menu->_pageIndex, 0);

    // Past the first page: a click and the snap back, nothing else.
    clearSounds();
    // 30 % would turn a page, but page 0 has none before it. The swipe still counts as a page turn
    // for the click, and the carousel returns to its start.
    drag(cardCentre(), W().width * 0.3f);
    runSeconds(0.25f);
    EXPECT_EQ(menu->_pageIndex, 0);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_NEAR(menu->_scrollView->getContentOffset().x, O().x, 0.01);
}

TEST_F(MainMenuTest, ATouchOffTheCardsNeitherDragsNorStartsAMode) {
    MainGameScene* menu = openMenu();
    const eng::Vec2 above = O() + eng::Vec2(W().width * 0.5f, W().height * 0.83f);
    // 200 points would be enough to turn a page if the touch had begun on a card; where it begins
    // decides.
    drag(above, -200);
    runSeconds(0.25f);
    EXPECT_EQ(menu->_pageIndex, 0);
    EXPECT_NEAR(menu->_scrollView->getContentOffset().x, O().x, 0.01);
    tap(above);
    runFrames(2);
    EXPECT_EQ(buttonSounds(), 0);
    EXPECT_FALSE(director()->isChangingScene());
}

TEST_F(MainMenuTest, ATapOnTheCentredCardStartsItsModeOnce) {
    MainGameScene* menu = openMenu();
    // The menu has one touch listener of its own, however its entry and its fade enable touch.
    auto listeners = director()->getEventDispatcher()->getListenersForTarget(menu);
    // With two listeners one tap would be handled twice, so the count is pinned as well as the
    // single click below.
    int touchListeners = 0;
    for (eng::EventListener* l : listeners)
        if (l->getType() == eng::EventListener::Type::TOUCH_ONE_BY_ONE) ++touchListeners;
    EXPECT_EQ(touchListeners, 1);

    tap(cardCentre());
    EXPECT_EQ(buttonSounds(), 1) << "one tap, one click";
    // Checked before settle(), so the change of screen begins with the tap itself.
    EXPECT_TRUE(director()->isChangingScene());
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_MAIN_MENU);
    settle();
    EXPECT_EQ(screenName(), "ClassicGame");
    EXPECT_EQ(GameDateManager::getInstance()->_curScreen, MODE_CLASSIC);
}

TEST_F(MainMenuTest, ATapOnANeighbouringCardOnlyClicks) {
    openMenu();
    // The Ten-second card shows at the right edge of the screen.
    tap(O() + eng::Vec2(W().width * 0.95f, W().height * 0.3f));
    // One frame is enough to show that nothing starts: the tap on the centred card begins its
    // change at once.
    runFrames(1);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_FALSE(director()->isChangingScene());
    EXPECT_EQ(screenName(), "MainGameScene");
}

TEST_F(MainMenuTest, AScreenTheGameCannotBuildLeavesThePlayerWhereTheyAre) {
    openMenu();
    // A builder that returns null makes leaveFor report false, and no fade is started.
    EXPECT_FALSE(ui::leaveFor(0.3f, [] { return static_cast<eng::Scene*>(nullptr); }, "a screen"));
    runFrames(1);
    EXPECT_FALSE(director()->isChangingScene());
    EXPECT_EQ(screenName(), "MainGameScene");
    // While a screen is being left, nothing else is built.
    int built = 0;
    // The first call starts leaving for a real screen. The second is turned down before its
    // builder runs, so built stays 0 and no half-used scene is left over.
    EXPECT_TRUE(ui::leaveFor(0.3f, [] { return MainGameScene::createScene(); }, "the menu"));
    EXPECT_FALSE(ui::leaveFor(0.3f, [&] { ++built; return MainGameScene::createScene(); }, "the menu again"));
    EXPECT_EQ(built, 0);
}

TEST_F(MainMenuTest, TheBackKeyAsksWhetherToQuitAndATapWithItLeavesOnce) {
    openMenu();
    touchDown(cardCentre());
    runFrames(1);
    // The finger lifts and the back key comes in the same frame: the first wins alone.
    touchUp(cardCentre());
    // No frame runs between the lifted finger and the key, so both arrive while the menu is still
    // the current screen.
    keyReleased(6);
    runFrames(1);
    // A second click would mean that the key was also acted on; it is dropped whole, sound
    // included.
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(GameDateManager::getInstance()->_curScreen, MODE_CLASSIC) << "no quit dialog built behind the game";
    settle();
    EXPECT_EQ(screenName(), "ClassicGame");
}

TEST_F(MainMenuTest, TheBackKeyOpensTheQuitDialog) {
    openMenu();
    // The same key as in the test before, now with no touch ahead of it, so it is the one that
    // gets through.
    keyReleased(6);
    runFrames(1);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_MAIN_MENU);
    settle();
    EXPECT_EQ(screenName(), "QuitScene");
}

TEST_F(MainMenuTest, TheHelpButtonOpensTheHelpScreen) {
    MainGameScene* menu = openMenu();
    tapNode(menu->_helpItem);
    EXPECT_EQ(buttonSounds(), 1);
    settle();
    EXPECT_EQ(screenName(), "HelpLayer");
    // The screen being left is noted as the last one, so that the help screen can tell where the
    // player came from.
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_MAIN_MENU);
}

TEST_F(MainMenuTest, TheBarAsksForEveryLeaderboardAndSwitchesTheSound) {
    MainGameScene* menu = openMenu();
    MenuLayer* bar = menu->_menuLayer;
    ASSERT_NE(bar, nullptr);
    // The menu belongs to no single mode, so its bar carries MODE_NONE and the request below goes
    // out with -1.
    EXPECT_EQ(bar->_mode, MODE_NONE);
    tapNode(bar->_centerItem);
    // The whole record is compared, so a second request or any other host call would fail too.
    EXPECT_EQ(host->take(), std::vector<std::string>{"showLeaderboard(-1)"});

    // Drops the sounds of the leaderboard tap, so the counts below belong to the sound button
    // alone.
    clearSounds();
    tapNode(bar->_soundItem);
    EXPECT_FALSE(GameDateManager::getInstance()->getButtonSound());
    // The setting changes before the click is played: switching off silences its own click, and
    // switching on lets it be heard.
    EXPECT_EQ(buttonSounds(), 0) << "turning the sound off is silent";
    EXPECT_TRUE(shows(bar->_soundItem, "buttonSound_close.png"));
    runSeconds(0.5f);
    tapNode(bar->_soundItem);
    EXPECT_TRUE(GameDateManager::getInstance()->getButtonSound());
    EXPECT_EQ(buttonSounds(), 1) << "turning it on clicks, now audible";
    EXPECT_TRUE(shows(bar->_soundItem, "buttonSound_open.png"));
}

TEST_F(MainMenuTest, TheShopButtonOpensTheShopForTheMainMenu) {
    MainGameScene* menu = openMenu();
    tapNode(menu->_menuLayer->_storeItem);
    EXPECT_EQ(buttonSounds(), 1);
    // Read before settle(), because the note must be made on leaving and not by the shop once it
    // is open.
    EXPECT_EQ(GameDateManager::getInstance()->_lastScreen, MODE_MAIN_MENU) << "the shop's back button returns here";
    settle();
    EXPECT_EQ(screenName(), "ShopLayer");
}

TEST_F(MainMenuTest, EnteringShowsTheBannerAndStartsOnTheFirstPage) {
    // Uses show() and not openMenu(), which would throw away the very host calls this test looks
    // for.
    show(MainGameScene::createScene());
    const auto calls = host->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showAdMobBanner(true)"), calls.end());
    EXPECT_EQ(GameDateManager::getInstance()->_level, 0);
}

} // namespace

// The menu's picture stands still: a window draws it once and then nothing, until the player
// turns a page, which draws the very next frame and every frame of the slide.
TEST_F(MainMenuTest, AStillMenuIsDrawnOnceAndATapDrawsTheNextFrame) {
    // The recording renderer is put in place and told to skip unchanged frames before the menu
    // opens, so the menu's first picture already goes through it.
    eng::NullRenderer& renderer = useRecordingRenderer();
    renderer.setSkipsUnchangedFrames(true);
    MainGameScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // One second lets the entry finish, so the count taken next belongs to a menu at rest.
    runFrames(60);
    const long drawn = renderer.framesPresented();
    // Two more seconds must add no frame at all; one node still animating would raise the count.
    runFrames(120);
    EXPECT_EQ(renderer.framesPresented(), drawn) << "nothing on the menu moves";
    // The tap is spelled out so that the check falls exactly on the frame in which the finger
    // lifts.
    touchDown(screenCentre(menu->_rightItem));
    runFrames(1);
    touchUp(screenCentre(menu->_rightItem));
    runFrames(1);
    EXPECT_TRUE(renderer.lastFramePresented()) << "the tap's frame is drawn";
    const long beforeSlide = renderer.framesPresented();
    // Ten frames fall within the slide. Asking for at least five of them leaves room for a frame
    // that changes nothing, yet still fails if the page jumps in one go.
    runFrames(10);
    EXPECT_GE(renderer.framesPresented() - beforeSlide, 5) << "the slide is drawn as it goes";
    // Far longer than the slide, so the menu must be still again; the last 60 frames then prove
    // that drawing stops after a page turn as it did after opening.
    runFrames(120);
    const long settled = renderer.framesPresented();
    runFrames(60);
    EXPECT_EQ(renderer.framesPresented(), settled);
}
