// One cell of the shop: its price by kind and index, what it shows owned, not owned and
// selected, the selected frame's pulse and how deselecting stops it, and the price that
// always fits its badge.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopItem.h"
#include "tests/support/MenusFixture.h"

namespace {

// Cells are built directly with ShopItem::create(index, owned, isBall) and judged by the nodes
// they hold: the frame, the icon and the coin badge. Most checks read those nodes right after
// creation or after selShow, with no scene at all. Only the pulse needs a running scene, because
// its scale changes as frames pass.
class ShopItemTest : public testing_support::MenusFixture {
protected:
    // Comparing with the cached frame of that name tells which picture is set, so a cell showing
    // the other kind's or another index's picture fails.
    static bool shows(eng::Sprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    static eng::Label* priceLabel(ShopItem* item) {
        // The badge also holds the padlock sprite, so the label is found by its type and not by
        // its place among the children. Callers assert the result before using it where a cell
        // might lack one.
        for (eng::Node* child : item->_coinBadge->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) return label;
        return nullptr;
    }
};

TEST_F(ShopItemTest, PricesGrowWithTheIndex) {
    struct Case {
        int k;
        bool isBall;
        int price;
        const char* text;
    };
    // Balls cost 100 * (k + 1), so k = 7 gives 800 and k = 20 gives 2100. Slicers start at the
    // same 100 but rise by 300 a step: k = 5 gives 100 + 5 * 300 = 1600 and k = 14 gives 4300.
    // Index 0 of both kinds is there to show that only the step differs.
    const Case cases[] = {{0, true, 100, "100"},    {20, true, 2100, "2100"}, {7, true, 800, "800"},
                          {0, false, 100, "100"},   {14, false, 4300, "4300"}, {5, false, 1600, "1600"}};
    for (const Case& c : cases) {
        ShopItem* item = ShopItem::create(c.k, false, c.isBall);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPrice(), c.price) << c.k << (c.isBall ? " ball" : " slicer");
        ASSERT_NE(priceLabel(item), nullptr);
        EXPECT_EQ(priceLabel(item)->getString(), c.text);
    }
}

TEST_F(ShopItemTest, ACellNotOwnedShowsItsPriceAndNoPicture) {
    // The hidden icon already holds its own skin frame, so showing the picture after a purchase is
    // a matter of visibility, not of loading another frame.
    ShopItem* item = ShopItem::create(3, false, true);
    EXPECT_FALSE(item->_icon->isVisible());
    EXPECT_TRUE(item->_coinBadge->isVisible());
    EXPECT_TRUE(shows(item->_frame, "shop_item_show.png"));
    EXPECT_TRUE(shows(item->_icon, "skin_3.png"));
}

// A locked cell is not an empty tile: a padlock over the silhouette of its kind sits where the
// picture will be, and goes with the badge when the item is bought.
TEST_F(ShopItemTest, ALockedCellShowsAPadlockOfItsKindUntilBought) {
    for (bool isBall : {true, false}) {
        SCOPED_TRACE(isBall ? "ball" : "slicer");
        ShopItem* item = ShopItem::create(5, false, isBall);
        eng::Sprite* lock = nullptr;
        for (eng::Node* child : item->_coinBadge->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child); s && shows(s, isBall ? "shop_locked_ball.png" : "shop_locked_slicer.png")) lock = s;
        ASSERT_NE(lock, nullptr);
        // The padlock is placed in the badge's coordinates and the frame in the cell's, so both
        // are taken to world space before they can be compared.
        EXPECT_EQ(item->_coinBadge->convertToWorldSpace(lock->getPosition()), item->convertToWorldSpace(item->_frame->getPosition()));
        // Calling selShow, even with false, turns a cell created as not owned into an owned one:
        // the argument decides the selection only.
        item->selShow(false);
        // The padlock is the badge's child, so it is off the screen when either of the two is
        // hidden.
        EXPECT_FALSE(lock->isVisible() && item->_coinBadge->isVisible());
    }
}

TEST_F(ShopItemTest, AnOwnedCellThatIsNotSelectedShowsItsPictureOnAStillFrame) {
    ShopItem* item = ShopItem::create(4, true, false);
    EXPECT_TRUE(item->_icon->isVisible());
    EXPECT_FALSE(item->_coinBadge->isVisible());
    EXPECT_TRUE(shows(item->_icon, "slicers4.png"));
    // Slicer pictures are drawn at 0.8 of their size inside the frame.
    EXPECT_FLOAT_EQ(item->_icon->getScale(), 0.8f);
    EXPECT_TRUE(shows(item->_frame, "shop_item_show.png"));
    EXPECT_EQ(item->_frame->getNumberOfRunningActions(), 0u);
}

TEST_F(ShopItemTest, TheSelectedCellPulsesUntilItIsDeselected) {
    // The selection is stored before the cell is created, since create takes no selected flag and
    // the cell must come up selected by itself.
    GameDateManager::getInstance()->setSelectedSkin(2);
    eng::Scene* scene = runScene();
    ShopItem* item = ShopItem::create(2, true, true);
    scene->addChild(item);
    EXPECT_TRUE(shows(item->_frame, "shop_item_selected.png"));
    // The frame grows from 1 to 1.15 in the first second and shrinks back in the next, so at 1.5 s
    // it is about half way down. The bounds there are loose: they only prove that the pulse is
    // moving and at neither end.
    runSeconds(1.0f);
    EXPECT_NEAR(item->_frame->getScale(), 1.15f, 0.01f);
    runSeconds(0.5f);
    const float midway = item->_frame->getScale();
    EXPECT_GT(midway, 1.01f);
    EXPECT_LT(midway, 1.14f);

    item->selShow(false);
    EXPECT_FLOAT_EQ(item->_frame->getScale(), 1.0f) << "back to rest at once, wherever the pulse was";
    EXPECT_TRUE(shows(item->_frame, "shop_item_show.png"));
    // Half a second more shows that the pulse was really stopped: an action left running would
    // move the scale away from 1 again.
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(item->_frame->getScale(), 1.0f);

    // Selected again, the pulse starts over from rest.
    item->selShow(true);
    // Half of the one-second rise from rest gives 1 + 0.15 * 0.5 = 1.075.
    runSeconds(0.5f);
    EXPECT_NEAR(item->_frame->getScale(), 1.075f, 0.01f);
}

TEST_F(ShopItemTest, SelectingACellJustBoughtShowsItsPicture) {
    // The cell is created as not owned, and selShow(true) alone has to bring out the picture, drop
    // the badge and change the frame.
    ShopItem* item = ShopItem::create(9, false, true);
    item->selShow(true);
    EXPECT_TRUE(item->_icon->isVisible());
    EXPECT_FALSE(item->_coinBadge->isVisible());
    EXPECT_TRUE(shows(item->_frame, "shop_item_selected.png"));
}

TEST_F(ShopItemTest, TheCellReachesFromTheBadgeToTheTopOfTheFrame) {
    for (bool isBall : {true, false}) {
        ShopItem* item = ShopItem::create(1, true, isBall);
        const eng::Size badge = item->_coinBadge->getContentSize();
        // The frame's box is in the cell's own coordinates, so its top edge can be compared
        // directly with the cell's height.
        const eng::Rect frame = item->_frame->getBoundingBox();
        EXPECT_FLOAT_EQ(item->_coinBadge->getBoundingBox().getMinY(), 0) << "the badge's corner is the cell's origin";
        EXPECT_FLOAT_EQ(item->getContentSize().width, badge.width);
        EXPECT_FLOAT_EQ(item->getContentSize().height, frame.getMaxY());
        EXPECT_EQ(item->_icon->getPosition(), item->_frame->getPosition()) << "the picture sits on its frame";
    }
}

// The price ends just left of the badge's coin and stays inside the pill for every price.
TEST_F(ShopItemTest, EveryPriceFitsInsideItsBadge) {
    // Every index of both kinds is tried because the text's width varies with the price: "100" is
    // the shortest kind of text and "4300" has a digit more, yet both must keep the same height
    // and margins.
    for (bool isBall : {true, false}) {
        const int count = isBall ? ShopItem::kBallSkins : ShopItem::kSlicers;
        for (int k = 0; k < count; ++k) {
            ShopItem* item = ShopItem::create(k, false, isBall);
            const eng::Size badge = item->_coinBadge->getContentSize();
            const eng::Rect price = priceLabel(item)->getBoundingBox();
            EXPECT_GT(price.getMinX(), badge.height * 0.5f) << k << ": clear of the pill's rounded end";
            EXPECT_LT(price.getMaxX(), badge.width * 0.7f) << k << ": clear of the coin";
            EXPECT_NEAR(price.size.height, 0.8f * badge.height, 0.01f);
            EXPECT_NEAR(price.getMidY(), badge.height * 0.5f, 0.01f);
        }
    }
}

} // namespace
