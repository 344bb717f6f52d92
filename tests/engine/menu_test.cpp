/*
 * Taps and drags on menu items and checks which callbacks run, what state they see and which menu
 * receives the touch. Each test starts with one empty menu in the running scene and places items
 * of known size, so whether a point hits can be worked out from the numbers. Callbacks write to
 * locals of the test, which are read straight after the tap, so a callback has to have run by the
 * time tap() returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class MenuTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        menu = Menu::create();
        scene->addChild(menu);
    }
    // A bare node with a size is enough for a picture here, since hits depend on area; no image
    // file has to be loaded.
    static Node* image(float w, float h) {
        Node* n = Node::create();
        n->setContentSize(Size(w, h));
        return n;
    }
    Scene* scene = nullptr;
    Menu* menu = nullptr;
};

TEST_F(MenuTest, AToggleFlipsItsIndexBeforeItsCallback) {
    std::vector<unsigned> seen;
    // The closing nullptr ends the variable list of items; the two before it are indices 0 and 1.
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        MenuItemSprite::create(image(80, 40), image(80, 40)), MenuItemSprite::create(image(80, 40), image(80, 40)),
        nullptr);
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(200, 300);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    tap(Vec2(200, 300));
    tap(Vec2(210, 310));
    tap(Vec2(190, 290));
    // The callback sees the index already flipped, and it wraps after the second item: 0 to 1,
    // back to 0, then 1.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[0]);
}

TEST_F(MenuTest, ATapRunsTheCallbackWhenItEndsOnTheItem) {
    int pressed = 0;
    Node* normal = image(100, 50);
    Node* selected = image(100, 50);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, [&](Ref*) { ++pressed; });
    item->setPosition(300, 400);  // covers 250..350 × 375..425
    item->setScale(2);            // and, scaled about its centre, 200..400 × 350..450
    menu->addChild(item);

    // Inside the scaled area only; a hit test that ignored the scale would stop at x = 350 and
    // miss.
    touchDown(Vec2(390, 440));
    runFrames(1);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touchMove(Vec2(500, 440));  // off the item: unselected, and the end there does nothing
    touchUp(Vec2(500, 440));
    runFrames(1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(pressed, 0);

    tap(Vec2(210, 360));
    EXPECT_EQ(pressed, 1);
    item->setEnabled(false);
    // Dead centre of the item, so only its being disabled can explain the missing press.
    tap(Vec2(300, 400));
    EXPECT_EQ(pressed, 1);
    // Enabled again first, so that the next tap tests invisibility alone.
    item->setEnabled(true);
    item->setVisible(false);
    tap(Vec2(300, 400));
    EXPECT_EQ(pressed, 1);
}

TEST_F(MenuTest, AMenuClaimsOnlyTouchesOnItsItemsAndSwallowsThem) {
    int below = 0, pressed = 0;
    auto* under = Menu::create();
    scene->addChild(under, -1);
    // Covers the whole 750 × 1334 design area, so it also lies beneath the upper item; `below`
    // staying 0 there shows the touch was swallowed.
    MenuItemSprite* back = MenuItemSprite::create(image(750, 1334), nullptr, [&](Ref*) { ++below; });
    back->setPosition(375, 667);
    under->addChild(back);
    MenuItemSprite* item = MenuItemSprite::create(image(100, 100), nullptr, [&](Ref*) { ++pressed; });
    item->setPosition(100, 100);
    menu->addChild(item);
    tap(Vec2(100, 100));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(below, 0);
    tap(Vec2(600, 600));  // off the upper menu's items: the menu below gets it
    EXPECT_EQ(below, 1);
}

TEST_F(MenuTest, ACallbackMayReplaceTheWholeScreen) {
    MenuItemSprite* item = MenuItemSprite::create(image(100, 100), nullptr, [&](Ref*) {
        scene->removeAllChildren();  // the menu and the item go away inside the callback
    });
    item->setPosition(50, 50);
    menu->addChild(item);
    // The tap has to finish normally although its own menu left the scene midway. `menu` and
    // `item` are not used afterwards, as the scene may have held their last references.
    tap(Vec2(50, 50));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
