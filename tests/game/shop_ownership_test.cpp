// Reading and writing the stored ownership strings: cutting them into tokens, what a token
// means, and stored strings that are short, empty or damaged.
#include <gtest/gtest.h>

#include "game/common/StrSplit.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayer.h"
#include "tests/support/ShopFixture.h"

namespace {

using Pieces = std::vector<std::string>;

// Each character of the delimiter string cuts by itself, so "AB" splits "10A2B3" at both letters.
// Runs of delimiters and one at the end leave no empty pieces, which means a token's index counts
// only the pieces that remain. With no delimiters the whole text is one piece.
TEST(StrSplit, CutsAtEveryDelimiterAndKeepsNoEmptyPiece) {
    struct Case {
        std::string text, delimiters;
        Pieces pieces;
    };
    const Case cases[] = {
        {"1A0A", "A", {"1", "0"}},
        {"", "A", {}},
        {"AAA", "A", {}},
        {"AA1AA0", "A", {"1", "0"}},
        {"1A0", "A", {"1", "0"}},
        {"10A2B3", "AB", {"10", "2", "3"}},
        {"1A0A", "", {"1A0A"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Common::strSplit(c.text, c.delimiters), c.pieces) << '"' << c.text << '"';
}

// Only the number at the start counts: "1x" reads as 1, while "x1" has none and is not owned. A
// sign or leading zeros don't matter as long as the value isn't zero, and a number too large for
// any integer type must still count as owned.
TEST(OwnershipToken, ALeadingNumberOtherThanZeroMeansOwned) {
    const std::pair<const char*, bool> cases[] = {{"1", true},  {"0", false}, {"2", true},  {"01", true}, {"00", false},
                                                  {"1x", true}, {"x1", false}, {"", false}, {"-1", true}, {"99999999999999999999", true}};
    for (const auto& [token, owned] : cases) EXPECT_EQ(ShopLayer::isOwnedToken(token), owned) << '"' << token << '"';
}

// The fixture is used unchanged; the class only gives these tests a suite name of their own.
class ShopOwnershipTest : public testing_support::ShopFixture {};

TEST_F(ShopOwnershipTest, AShortStoredStringShowsTheMissingCellsAsNotOwnedAndBuyingOneWritesThemAll) {
    GameDateManager* data = GameDateManager::getInstance();
    // Two tokens cover balls 0 and 1 only; every later ball has none.
    data->setSkinData("1A1A");
    openShop(1000);
    EXPECT_TRUE(cell(true, 1)->isShownOwned());
    EXPECT_FALSE(cell(true, 2)->isShownOwned());
    EXPECT_FALSE(cell(true, 20)->isShownOwned());

    shop()->selectedBallsItem(5);
    std::string expected;
    // Balls 0 and 1 keep their stored tokens, ball 5 is the one bought for 600, and each missing
    // place is filled with "0A" so that ball 5 lands at its own index.
    for (int k = 0; k < ShopItem::kBallSkins; ++k) expected += (k <= 1 || k == 5) ? "1A" : "0A";
    EXPECT_EQ(data->getSkinData(), expected);
    EXPECT_EQ(data->getCoin(), 400);
}

// The first item of each list is free: whatever a damaged store says, it is owned, choosing it
// costs nothing, and the repaired string is written back.
TEST_F(ShopOwnershipTest, TheFreeFirstItemStaysOwnedWhateverTheStoredStringSays) {
    GameDateManager* data = GameDateManager::getInstance();
    // Each string fails in its own way: no text, a first item marked as not owned, a token without
    // a number, a zero with a sign, and delimiters only.
    for (const char* damaged : {"", "0A1A1A", "xA", "-0A0A", "AAA"}) {
        SCOPED_TRACE(std::string("stored \"") + damaged + "\"");
        data->setSkinData(damaged);
        data->setSlicerData(damaged);
        // Another item is selected first, so choosing item 0 has to change the stored selection.
        data->setSelectedSkin(2);
        data->setSelectedSlicer(2);
        // 50 coins are less than the 100 that item 0 would cost in either list, so treating it as
        // unbought would open the dialog.
        openShop(50);
        for (bool balls : {true, false}) {
            EXPECT_TRUE(cell(balls, 0)->isShownOwned());
            if (balls) shop()->selectedBallsItem(0);
            else shop()->selectedSlicersItem(0);
            EXPECT_EQ(data->getCoin(), 50);
            EXPECT_EQ(balls ? data->getSelectedSkin() : data->getSelectedSlicer(), 0);
            EXPECT_TRUE(isOwned(balls ? data->getSkinData() : data->getSlicerData(), 0));
        }
        EXPECT_EQ(shop()->getChildByTag(ShopLayer::kNoEnoughTag), nullptr);
    }
}

TEST_F(ShopOwnershipTest, TokensTheShopDoesNotChangeAreWrittenBackAsStored) {
    GameDateManager* data = GameDateManager::getInstance();
    // Odd but readable tokens, and one token more than there are slicers.
    data->setSlicerData("1A0A2A0A0A0A0A0A0A0A0A0A0A0A0A7A");
    openShop(500);
    EXPECT_TRUE(cell(false, 2)->isShownOwned());
    // Buying slicer 1 for 400 changes only its own token from 0 to 1. The 2 isn't normalised to 1,
    // and the sixteenth token, which belongs to no slicer, isn't cut off.
    shop()->selectedSlicersItem(1);
    EXPECT_EQ(data->getSlicerData(), "1A1A2A0A0A0A0A0A0A0A0A0A0A0A0A7A");
}

TEST_F(ShopOwnershipTest, AStoredSelectionOutOfRangeShowsTheFreeCellSelectedAndBuyingStillWorks) {
    GameDateManager* data = GameDateManager::getInstance();
    data->setSelectedSkin(57);
    openShop(300);
    // The pulse marks the selected cell, so exactly one frame, that of ball 0, may have running
    // actions.
    for (int k = 0; k < ShopItem::kBallSkins; ++k)
        EXPECT_EQ(cell(true, k)->_frame->getNumberOfRunningActions() > 0, k == 0) << k;
    // Ball 2 costs exactly the 300 coins held, and its index replaces the stored 57.
    shop()->selectedBallsItem(2);
    EXPECT_EQ(data->getSelectedSkin(), 2);
    EXPECT_EQ(data->getCoin(), 0);
}

} // namespace
