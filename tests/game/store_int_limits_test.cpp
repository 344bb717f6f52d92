// Stored values at the ends of an int (a damaged store, a hand-made replay): the screens that
// read them count and draw without running past the int, and a balance below zero is repaired.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/GameDateManager.h"
#include "game/shop/ShopLayer.h"
#include "game/ui/MainGameScene.h"
#include "game/ui/ModeItem.h"
#include "game/ui/PassingProgressItem.h"
#include "tests/support/ShopFixture.h"

namespace {

// Puts extreme numbers straight into the key-value store, opens the menu or the shop on them, and
// checks the labels drawn and the values left in the store. Going through the store skips the
// game's own setters, so the screens meet the raw number. Each value has to be stored before its
// screen is opened or its button pressed.
class StoreAtIntLimits : public testing_support::ShopFixture {
protected:
    eng::KeyValueStore& kv() { return eng::KeyValueStore::getInstance(); }
    MainGameScene* openMenu() {
        show(MainGameScene::createScene());
        return running<MainGameScene>();
    }
};

TEST_F(StoreAtIntLimits, ABestLevelAtEitherEndDrawsTheNearestMarksThatFit) {
    struct Case {
        int stored;
        int firstMark;
        float fraction;
    };
    // The last mark stops at 9990: 9989 and INT_MAX both give 9980, 9985, 9990. With 9975 the
    // marks are the same but the fraction is 0, and anything negative starts at 5, 10, 15.
    const Case cases[] = {
        {INT_MAX, 9980, 0.7f}, {2147483640, 9980, 0.7f}, {9990, 9980, 0.7f}, {9989, 9980, 0.7f},
        {9975, 9980, 0.0f},    {-1, 5, 0.0f},            {INT_MIN, 5, 0.0f},
    };
    const char* keys[] = {"classic_level", "tenSecond_level", "justThree_level", "trio_level"};
    for (const Case& c : cases) {
        for (const char* key : keys) kv().setIntegerForKey(key, c.stored);
        MainGameScene* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->_modeItems.size(), 4u);
        for (ModeItem* card : menu->_modeItems) {
            PassingProgressItem* strip = card->getProgress();
            ASSERT_NE(strip, nullptr);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(strip->getMark(i)->getString(), std::to_string(c.firstMark + 5 * i)) << c.stored;
            EXPECT_FLOAT_EQ(strip->getFraction(), c.fraction) << c.stored;
        }
    }
}

TEST_F(StoreAtIntLimits, ANegativeBalanceReadsAsNoCoinsAndIsWrittenBack) {
    struct Case {
        int stored, shown;
    };
    const Case cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {INT_MAX, INT_MAX}};
    for (const Case& c : cases) {
        kv().setIntegerForKey("coin", c.stored);
        MainGameScene* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->_coinLabel->getString(), std::to_string(c.shown)) << c.stored;
        // The fallback of -7 matches no expected balance, so a missing key cannot pass for a
        // stored 0.
        EXPECT_EQ(kv().getIntegerForKey("coin", -7), c.shown) << c.stored;

        // The menu has already repaired the balance, so the raw value is given again to make the
        // shop face it too.
        openShop(c.stored);
        finishCount();
        EXPECT_EQ(shop()->_coinLabel->getString(), std::to_string(c.shown)) << c.stored;
        EXPECT_EQ(kv().getIntegerForKey("coin", -7), c.shown) << c.stored;
    }
}

TEST_F(StoreAtIntLimits, TheVideoRequestCountStopsAtTheLargestInt) {
    for (int stored : {INT_MAX - 1, INT_MAX}) {
        openShop();
        kv().setIntegerForKey("showvideos", stored);
        // Drops the host calls recorded so far, leaving only those of the press to compare.
        host->take();
        pressVideo();
        EXPECT_EQ(GameDateManager::getInstance()->getShowVideo_count(), INT_MAX) << stored;
        EXPECT_EQ(host->take(), std::vector<std::string>{"showRewardedVideo(false)"}) << stored;
        // The press leaves a video request unanswered, and presses during a pending request are
        // not counted, so this comes before the next round.
        GameDateManager::getInstance()->resumeVideoFaid();
    }
}

} // namespace
