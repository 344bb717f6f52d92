// The shop's layout and its lists under the finger: the strips over the header and footer,
// the first row just below the upper strip, the title by screen shape, the tabs, a tap or a
// drag by how far the finger went, the snap back past an end, the short glide within the
// ends, a list shorter than its space, and taps on the strips over hidden cells.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"
#include "tests/support/ShopFixture.h"

namespace {

class ShopScrollTest : public testing_support::ShopFixture {
protected:
    eng::Layer* list() const { return shop()->activeLayer(); }
    float listY() const { return list()->getPositionY(); }
    float startY() const { return shop()->slicersActive() ? shop()->_slicersStartY : shop()->_ballsStartY; }
    float endY() const { return shop()->slicersActive() ? shop()->_slicersEndY : shop()->_ballsEndY; }

    // A finger put down at `from`, moved in `steps` equal steps by `by`, and lifted there.
    void drag(const eng::Vec2& from, const eng::Vec2& by, int steps = 4) {
        touchDown(from);
        runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            touchMove(from + by * (static_cast<float>(i) / steps));
            runFrames(1);
        }
        touchUp(from + by);
        runFrames(1);
    }
    // A point on the list between the strips and clear of every button.
    // A point on the list between the strips and clear of every button, at that share of the
    // screen's height.
    eng::Vec2 onTheList(float share = 0.5f) const {
        return director()->getVisibleOrigin() + eng::Vec2(260, director()->getVisibleSize().height * share);
    }
    bool dialogOpen() const { return shop()->getChildByTag(ShopLayer::kNoEnoughTag) != nullptr; }
};

TEST_F(ShopScrollTest, TheFirstBallRowStartsJustBelowTheUpperStripAndTheStripsCoverHeaderAndFooter) {
    openShop();
    const eng::Size W = director()->getVisibleSize();
    const eng::Rect top = shop()->_topStrip->getBoundingBox();
    const eng::Rect bottom = shop()->_bottomStrip->getBoundingBox();
    EXPECT_NEAR(top.size.width, W.width, 0.01f);
    EXPECT_NEAR(top.getMaxY(), W.height, 0.01f);
    EXPECT_NEAR(bottom.getMinY(), 0, 0.01f);
    EXPECT_NEAR(bottom.size.width, W.width, 0.01f);
    // Over the lists, under the buttons.
    EXPECT_GT(shop()->_topStrip->getLocalZOrder(), shop()->_ballsLayer->getLocalZOrder());
    EXPECT_LT(shop()->_topStrip->getLocalZOrder(), shop()->_backItem->getParent()->getLocalZOrder());
    EXPECT_LT(top.getMinY(), shop()->_ballsTab->getBoundingBox().getMinY()) << "the strip reaches below the tabs";

    ShopItem* first = cell(true, 0);
    const float firstTop = shop()->_ballsLayer->getPositionY() + first->getBoundingBox().getMaxY();
    EXPECT_NEAR(top.getMinY() - firstTop, 15, 0.01f);
    EXPECT_FLOAT_EQ(shop()->_ballsLayer->getPositionY(), shop()->_ballsStartY);
    EXPECT_FLOAT_EQ(shop()->_ballsEndY, bottom.size.height);
    EXPECT_TRUE(shop()->_ballsLayer->isVisible());
    EXPECT_FALSE(shop()->_slicersLayer->isVisible());
    // Three cells a row, row 0 on top, the columns the same on every row.
    EXPECT_FLOAT_EQ(cell(true, 3)->getPositionX(), cell(true, 0)->getPositionX());
    EXPECT_LT(cell(true, 3)->getPositionY(), cell(true, 0)->getPositionY());
    EXPECT_LT(cell(true, 0)->getBoundingBox().getMaxX(), cell(true, 1)->getBoundingBox().getMinX());
}

TEST_F(ShopScrollTest, TheTitleAndCounterFollowTheScreenShape) {
    struct Case {
        float widthPx, heightPx;  // ratio
        float titleScale, coinScale, titleRise;
    };
    const Case cases[] = {
        {750, 998, 1.0f, 0.8f, 15},    // 1.33
        {750, 1200, 1.0f, 0.8f, 0},    // 1.6
        {750, 1334, 1.2f, 0.8f, 0},    // 1.78
        {500, 920, 1.2f, 0.8f, 0},     // 1.84: still the standard layout
        // 1.85 held as a float is just above 1.85, as every ratio is compared.
        {400, 740, 1.0f, 0.7f, 0},
        {750, 1624, 1.0f, 0.7f, 0},    // 2.17
    };
    for (const Case& c : cases) {
        useScreen(c.widthPx, c.heightPx);
        ShopLayer* layer = ShopLayer::create(MODE_NONE);
        ASSERT_NE(layer, nullptr);
        const eng::Size W = director()->getVisibleSize();
        const float ratio = c.heightPx / c.widthPx;
        EXPECT_FLOAT_EQ(layer->_title->getScale(), c.titleScale) << ratio;
        EXPECT_FLOAT_EQ(layer->_coinLabel->getScale(), c.coinScale) << ratio;
        // Placed by its box at 1.2, then raised on short screens.
        const float builtY = W.height * 0.975f - layer->_title->getContentSize().height * 1.2f * 0.5f;
        EXPECT_NEAR(layer->_title->getPositionY() - builtY, c.titleRise, 0.01f) << ratio;
    }
}

TEST_F(ShopScrollTest, TheTabsSwitchTheListsAndEachListKeepsItsPlace) {
    openShop();
    placeList(40);
    tapNode(shop()->_slicersTab);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_TRUE(shop()->slicersActive());
    EXPECT_EQ(shop()->_ballsTab->getSelectedIndex(), 0u);
    EXPECT_EQ(shop()->_slicersTab->getSelectedIndex(), 1u);
    EXPECT_TRUE(shop()->_slicersLayer->isVisible());
    EXPECT_FALSE(shop()->_ballsLayer->isVisible());

    // The active tab tapped again stays active.
    tapNode(shop()->_slicersTab);
    EXPECT_EQ(shop()->_slicersTab->getSelectedIndex(), 1u);
    EXPECT_EQ(shop()->_ballsTab->getSelectedIndex(), 0u);
    EXPECT_TRUE(shop()->_slicersLayer->isVisible());

    tapNode(shop()->_ballsTab);
    EXPECT_FALSE(shop()->slicersActive());
    EXPECT_TRUE(shop()->_ballsLayer->isVisible());
    EXPECT_FALSE(shop()->_slicersLayer->isVisible());
    EXPECT_FLOAT_EQ(listY(), 40);
    tapNode(shop()->_ballsTab);
    EXPECT_EQ(shop()->_ballsTab->getSelectedIndex(), 1u);
    EXPECT_EQ(buttonSounds(), 4);
}

TEST_F(ShopScrollTest, AFingerThatMovedSixPointsOrMoreDragsAndLessTaps) {
    openShop();
    const eng::Vec2 onCell = cellOnScreen(true, 4);  // not owned: a tap opens the dialog
    const float y0 = listY();
    // Exactly six points: no scrolling, and the release is a drag (no tap on the cell).
    drag(onCell, eng::Vec2(0, 6), 1);
    EXPECT_FLOAT_EQ(listY(), y0 - 0) << "a move of exactly six does not scroll";
    EXPECT_FALSE(dialogOpen());
    runSeconds(0.3f);

    // A little less: a tap.
    placeList(y0);
    drag(onCell, eng::Vec2(0, 5.9f), 1);
    EXPECT_TRUE(dialogOpen());
}

TEST_F(ShopScrollTest, TheListFollowsTheFingerOnceItHasMovedFarEnough) {
    openShop();
    const float y0 = listY();
    const eng::Vec2 p = onTheList();
    touchDown(p);
    runFrames(1);
    touchMove(p + eng::Vec2(0, 5));
    runFrames(1);
    EXPECT_FLOAT_EQ(listY(), y0);
    touchMove(p + eng::Vec2(3, 40));
    runFrames(1);
    EXPECT_FLOAT_EQ(listY(), y0 + 35) << "by the move's y only";
    touchMove(p + eng::Vec2(0, 300));
    runFrames(1);
    EXPECT_FLOAT_EQ(listY(), y0 + 295) << "not held within its ends while the finger is down";
    // Over a strip the finger moves nothing.
    touchMove(p + eng::Vec2(0, 560));
    runFrames(1);
    EXPECT_FLOAT_EQ(listY(), y0 + 295);
    touchUp(p + eng::Vec2(0, 560));
    runFrames(1);
}

TEST_F(ShopScrollTest, AReleasePastAnEndSnapsBackInAQuarterOfASecond) {
    openShop();
    struct Case {
        float pull;      // how far the finger drags the list from its start
        bool toStart;    // where it snaps back to
    };
    const Case cases[] = {{-120, true}, {600, false}};
    for (const Case& c : cases) {
        placeList(startY());
        drag(onTheList(c.pull > 0 ? 0.2f : 0.5f), eng::Vec2(0, c.pull));
        const float limit = c.toStart ? startY() : endY();
        const float released = listY();
        runSeconds(0.1f);
        EXPECT_GT(std::abs(listY() - limit), 0.1f) << c.pull;
        EXPECT_LT(std::abs(listY() - limit), std::abs(released - limit)) << c.pull;
        runSeconds(0.15f);
        EXPECT_NEAR(listY(), limit, 0.01f) << c.pull;
        runSeconds(0.2f);
        EXPECT_NEAR(listY(), limit, 0.01f) << c.pull;
    }
}

TEST_F(ShopScrollTest, WithinItsEndsTheListGlidesAShortWayTheFingerLastMovedButNeverPastAnEnd) {
    openShop();
    ASSERT_LT(startY(), endY());
    struct Case {
        float releasedAt;  // where the finger leaves the list
        float lastMove;    // the finger's last movement
        float restsAt;
    };
    const float s = startY(), e = endY();
    const Case cases[] = {
        {s + 60, 20, s + 60 + 25},
        {s + 60, -20, s + 60 - 25},
        {e - 10, 20, e},
        {s + 10, -20, s},
    };
    for (const Case& c : cases) {
        const eng::Vec2 p = onTheList();
        placeList(c.releasedAt - 40 - c.lastMove);
        touchDown(p);
        runFrames(1);
        touchMove(p + eng::Vec2(0, 40));
        runFrames(1);
        touchMove(p + eng::Vec2(0, 40 + c.lastMove));
        runFrames(1);
        ASSERT_NEAR(listY(), c.releasedAt, 0.01f);
        touchUp(p + eng::Vec2(0, 40 + c.lastMove));
        runFrames(1);
        // The release comes where the finger stopped: the glide goes by the move before it.
        runSeconds(0.4f);
        EXPECT_NEAR(listY(), c.restsAt, 0.01f) << c.releasedAt << " " << c.lastMove << " start " << s << " end " << e;
    }
}

TEST_F(ShopScrollTest, AShortListSettlesAtOneEndOrTheOther) {
    openShop();
    tapNode(shop()->_slicersTab);
    // On this screen the slicers fit between the strips: the start lies above the end.
    ASSERT_GT(startY(), endY());
    struct Case {
        float pull;
        bool toEnd;
    };
    const Case cases[] = {{60, true}, {-60, false}, {0.001f + 8, true}};
    for (const Case& c : cases) {
        placeList(startY());
        drag(onTheList(), eng::Vec2(0, c.pull));
        runSeconds(0.4f);
        EXPECT_NEAR(listY(), c.toEnd ? endY() : startY(), 0.01f) << c.pull;
    }
}

TEST_F(ShopScrollTest, ASecondDragDuringAGlideNeverCarriesTheListPastItsEnd) {
    openShop();
    placeList(startY());
    drag(onTheList(0.2f), eng::Vec2(0, 600));  // far past the end: snapping back
    runFrames(4);
    drag(onTheList(), eng::Vec2(0, 20), 2);  // pulled again while it snaps
    runSeconds(0.6f);
    EXPECT_NEAR(listY(), endY(), 0.01f);
}

TEST_F(ShopScrollTest, ATapOnAStripPicksNoneOfTheCellsHiddenUnderIt) {
    openShop();
    const eng::Vec2 O = director()->getVisibleOrigin();
    // The list at its end: the top row lies under the upper strip, above the tabs.
    placeList(endY());
    const eng::Vec2 hiddenTop = cellOnScreen(true, 2);
    const eng::Rect top = shop()->_topStrip->getBoundingBox();
    ASSERT_GT(hiddenTop.y - O.y, top.getMinY());
    const eng::Vec2 aboveTabs(hiddenTop.x, O.y + shop()->_ballsTab->getBoundingBox().getMaxY() + 15);
    ASSERT_TRUE(cell(true, 2)->getBoundingBox().containsPoint(shop()->_ballsLayer->convertToNodeSpace(aboveTabs)));
    tap(aboveTabs);
    EXPECT_FALSE(dialogOpen());

    // The list at its start: the bottom row lies under the lower strip, between the buttons.
    placeList(startY());
    const eng::Vec2 underFooter(cellOnScreen(true, 19).x, O.y + 40);
    ASSERT_TRUE(cell(true, 19)->getBoundingBox().containsPoint(shop()->_ballsLayer->convertToNodeSpace(underFooter)));
    tap(underFooter);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(buttonSounds(), 0);

    // The same cells are tapped where they show.
    tap(cellOnScreen(true, 16));
    EXPECT_TRUE(dialogOpen());
}

} // namespace
