// The shop as a player goes through it in the real program, run headless with a script: from
// the main menu into the shop, free coins from a video the host pays for, a ball skin bought
// with them, and back to the main menu; the purchase is still there on the next launch.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"

namespace {

using nlohmann::json;
using testing_support::ProgramRun;

class ShopFlow : public ProgramRun {
protected:
    ShopFlow() : ProgramRun("shop") {}

    // Runs the program on the test's own data directory with the script; answers its status.
    int run(const std::string& script, const std::string& args) { return runScript(script, args); }
};

// The default window is 405 × 720: the visible area is 750 × 1333.3 points from (0, 0.33).
// The main menu's shop button, and in the shop the video button, ball cell 4 (row 1, middle)
// with the list at its start, and the back button.
constexpr const char* kShopButton = "195 216.3";
constexpr const char* kVideoButton = "165 50.7";
constexpr const char* kBallCell4 = "365 836";
constexpr const char* kBackButton = "585 50.7";

TEST_F(ShopFlow, FreeCoinsBuyABallSkinThatIsKeptAfterTheShop) {
    const std::string script = std::string("60 tap ") + kShopButton + "\n" + dumpAt(110, "shop.json") +
                               "120 tap " + kVideoButton + "\n" + "130 host reward 700\n" + "140 tap " + kBallCell4 + "\n" +
                               dumpAt(240, "bought.json") + "250 tap " + kBackButton + "\n" + dumpAt(300, "back.json") +
                               "310 quit\n";
    ASSERT_EQ(run(script, "--start menu"), 0);

    const json shop = dump("shop.json");
    EXPECT_EQ(shop["scene"], "ShopLayer");
    EXPECT_EQ(shop["screen"]["current"], 5);
    EXPECT_EQ(shop["screen"]["last"], 4);
    EXPECT_EQ(shop["shop"]["tab"], "balls");
    EXPECT_EQ(shop["shop"]["coinLabel"], "0");

    const json bought = dump("bought.json");
    EXPECT_EQ(bought["store"]["coin"], 200);
    EXPECT_EQ(bought["store"]["skin"], 4);
    EXPECT_EQ(bought["store"]["skindata"], "1A0A0A0A1A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A");
    EXPECT_EQ(bought["store"]["showvideos"], 1);
    EXPECT_EQ(bought["shop"]["coinLabel"], "200") << "the count has ended on the balance";
    EXPECT_EQ(bought["shop"]["balls"][4], true);
    EXPECT_TRUE(bought["overlays"].empty());

    const json back = dump("back.json");
    EXPECT_EQ(back["scene"], "MainGameScene");
    EXPECT_FALSE(back.contains("shop"));

    // The next launch's shop shows the skin owned and chosen.
    ASSERT_EQ(run(dumpAt(80, "again.json") + "90 quit\n", "--start shop"), 0);
    const json again = dump("again.json");
    EXPECT_EQ(again["shop"]["balls"][4], true);
    EXPECT_EQ(again["shop"]["coinLabel"], "200");
}

TEST_F(ShopFlow, TooFewCoinsBringTheDialogAndTheBackKeyClosesItBeforeLeaving) {
    const std::string script = std::string("60 tap ") + kShopButton + "\n" + "120 tap " + kBallCell4 + "\n" +
                               dumpAt(130, "dialog.json") + "140 key back\n" + dumpAt(150, "closed.json") +
                               "160 key back\n" + dumpAt(220, "left.json") + "230 quit\n";
    ASSERT_EQ(run(script, "--start menu"), 0);
    EXPECT_EQ(dump("dialog.json")["overlays"], json::array({"NoEnoughLayer"}));
    const json closed = dump("closed.json");
    EXPECT_EQ(closed["scene"], "ShopLayer");
    EXPECT_TRUE(closed["overlays"].empty());
    EXPECT_EQ(closed["store"]["coin"], 0);
    EXPECT_EQ(dump("left.json")["scene"], "MainGameScene");
}

} // namespace
