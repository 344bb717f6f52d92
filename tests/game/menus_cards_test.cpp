// The mode cards and their progress strips: the marks and fill of a best level's block of 15,
// which best level a strip shows on the main menu and after a game, and where the cards sit.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDateManager.h"
#include "game/ui/ModeItem.h"
#include "game/ui/PassingProgressItem.h"
#include "tests/support/MenusFixture.h"

namespace {

using testing_support::MenusFixture;

// A row pairs a best level with the strip expected for it. The rows fit one rule: start from the
// largest multiple of 15 not above the best, put the marks 5, 10 and 15 above it, and divide what
// is left by 20. For 37 the start is 30, the marks are 35, 40 and 45, and 7 / 20 gives 0.35.
struct MarksCase {
    int best;
    int first, second, third;
    float fraction;
};

TEST(PassingMarks, BlockOfFifteenOnAScaleOfTwenty) {
    // 14 and 15, like 44 and 45, lie on either side of a block's end: 14 fills 14 / 20 = 0.7,
    // while 15 starts again at 0 with marks from 20.
    const MarksCase cases[] = {
        {0, 5, 10, 15, 0.0f},   {1, 5, 10, 15, 0.05f},   {14, 5, 10, 15, 0.7f},
        {15, 20, 25, 30, 0.0f}, {37, 35, 40, 45, 0.35f}, {44, 35, 40, 45, 0.7f},
        {45, 50, 55, 60, 0.0f},
    };
    for (const MarksCase& c : cases) {
        const PassingMarks m = passingMarksFor(c.best);
        EXPECT_EQ(m.marks[0], c.first) << "best " << c.best;
        EXPECT_EQ(m.marks[1], c.second) << "best " << c.best;
        EXPECT_EQ(m.marks[2], c.third) << "best " << c.best;
        EXPECT_FLOAT_EQ(m.fraction, c.fraction) << "best " << c.best;
    }
}

class ProgressItemTest : public MenusFixture {};

TEST_F(ProgressItemTest, OnTheMainMenuItShowsItsOwnModesBest) {
    GameDateManager* data = GameDateManager::getInstance();
    data->setTenSecLevel(37);
    // The Trio level and the previous screen are decoys: a strip that took its mode from
    // _lastScreen here would show 3 instead of 37.
    data->setTrioLevel(3);
    data->_curScreen = MODE_MAIN_MENU;
    data->_lastScreen = MODE_TRIO;
    PassingProgressItem* item = PassingProgressItem::create(MODE_TEN_SECOND);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shownBestLevel(), 37);
    EXPECT_EQ(item->getMark(0)->getString(), "35");
    EXPECT_EQ(item->getMark(2)->getString(), "45");
    EXPECT_FLOAT_EQ(item->getScale(), 0.65f);
    // The fill is the left 0.35 of the strip picture, at full strength over the faint strip.
    const eng::Size strip = item->getContentSize();
    EXPECT_FLOAT_EQ(strip.width, 508);
    EXPECT_NEAR(item->getFill()->getContentSize().width, 508 * 0.35f, 1e-3);
    EXPECT_FLOAT_EQ(item->getFill()->getContentSize().height, 96);
}

TEST_F(ProgressItemTest, AfterAGameItShowsThatGamesModeWhateverItIsGiven) {
    GameDateManager* data = GameDateManager::getInstance();
    data->setClassicLevel(20);
    data->setTrioLevel(14);
    data->_curScreen = MODE_END;
    data->_lastScreen = MODE_TRIO;
    PassingProgressItem* item = PassingProgressItem::create(MODE_CLASSIC);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shownBestLevel(), 14);
    // 14 / 20 is 0.7. Classic's 20 would have given 5 / 20 = 0.25, so the two modes cannot be
    // confused.
    EXPECT_FLOAT_EQ(item->getFraction(), 0.7f);

    // A previous screen that is no game shows level 0.
    data->_lastScreen = MODE_SHOP;
    PassingProgressItem* none = PassingProgressItem::create(MODE_CLASSIC);
    EXPECT_EQ(none->shownBestLevel(), 0);
    EXPECT_EQ(none->getMark(0)->getString(), "5");
    EXPECT_FLOAT_EQ(none->getFill()->getContentSize().width, 0);
}

class ModeCardTest : public MenusFixture {};

TEST_F(ModeCardTest, CardsStandOnePageApartAndLowerOnShortScreens) {
    GameDateManager::getInstance()->_curScreen = MODE_MAIN_MENU;
    GameDateManager::getInstance()->setJustThreeLevel(8);
    ModeItem* tall = ModeItem::create(MODE_JUST_THREE);
    ASSERT_NE(tall, nullptr);
    const eng::Size W = director()->getVisibleSize();
    // 1.88 is 0.5 + 2 × 0.69: half a screen plus two equal steps to the right.
    EXPECT_FLOAT_EQ(tall->getPositionX(), W.width * 1.88f);
    EXPECT_FLOAT_EQ(tall->getPositionY(), W.height * 0.483f);
    EXPECT_FLOAT_EQ(tall->getContentSize().width, W.width * 0.65f);

    useScreen(750, 1000);  // 4:3
    // The size is read again because W still holds that of the previous screen.
    const eng::Size shortW = director()->getVisibleSize();
    ModeItem* low = ModeItem::create(MODE_JUST_THREE);
    ASSERT_NE(low, nullptr);
    const float h = low->getContentSize().height;
    // The extra drop is 4 % of the card's own height, not of the screen's, so it changes with the
    // card.
    EXPECT_FLOAT_EQ(low->getPositionY(), shortW.height * 0.483f - h * 0.04f);

    // Only the four play modes have cards.
    EXPECT_EQ(ModeItem::create(MODE_SHOP), nullptr);
}

TEST_F(ModeCardTest, ACardShowsTheModesNameAndBestInTheStoredLanguage) {
    GameDateManager::getInstance()->_curScreen = MODE_MAIN_MENU;
    GameDateManager::getInstance()->setTrioLevel(12);
    // The language is set before the card is created, since the texts are read from the finished
    // card without any refresh.
    useLanguage(0);
    ModeItem* card = ModeItem::create(MODE_TRIO);
    ASSERT_NE(card, nullptr);
    std::vector<std::string> texts;
    for (eng::Node* child : card->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child)) texts.push_back(label->getString());
    // Comparing the whole list also fixes the order of the labels and rules out an extra one among
    // the card's direct children. The strip's marks would show up here if they were added to the
    // card itself.
    EXPECT_EQ(texts, (std::vector<std::string>{"三球模式", "最高分", "12"}));
    EXPECT_EQ(card->getProgress()->shownBestLevel(), 12);
}

} // namespace
