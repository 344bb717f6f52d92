/*
 * Feeds argument lists and script texts straight to the two parsers and checks the values they
 * return, without starting the game. Both parsers report trouble through an error string in their
 * result, which is empty on success, so the tests of good input assert on it before they look at
 * anything else. The tests of bad input walk a table and expect a refusal for each entry. For
 * scripts the error must also begin with the number of the offending line, and no commands may
 * come back.
 */
#include <gtest/gtest.h>

#include "desktop/CommandLine.h"
#include "desktop/Script.h"

using namespace slicefield;

TEST(CommandLine, HeadlessFlagsAreRead) {
    auto r = parseCommandLine({"--headless", "--seed", "7", "--frames", "120", "--screenshot-at", "60:shot.png",
                               "--dump", "state.json", "--ratio", "1.6", "--lang", "zh", "--start", "classic"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.frames, 120);
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].frame, 60);
    EXPECT_EQ(o.screenshots[0].file, "shot.png");
    EXPECT_EQ(o.dumpFile, "state.json");
    // No width was given, so 405 is the default, and the ratio is height over width: 405 * 1.6 =
    // 648.
    EXPECT_EQ(o.width, 405);
    EXPECT_EQ(o.height, 648);
    EXPECT_EQ(o.lang, "zh");
    EXPECT_EQ(o.start, "classic");
}

TEST(CommandLine, BadInputIsRefusedWithAReason) {
    // The loop only sees that some error came back, so an entry should be wrong in one way. That
    // is why --headless stands beside "--frames -3": the number is then at fault, not the missing
    // --headless.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--headless", "--frames"},
        {"--headless", "--frames", "-3"},
        {"--headless", "--frames", "12x"},
        {"--size", "10x10"},
        {"--size", "400"},
        {"--lang", "fr"},
        {"--start", "nowhere"},
        {"--screenshot-at", "60"},
        {"--size", "405x720", "--ratio", "1.6"},
        {"--frames", "10"},  // headless only
        {"--headless", "--record", "r.txt"},
        {"--headless", "--replay", "r.txt"},
        {"--record", "a.txt", "--replay", "b.txt"},
        {"--speed", "2"},  // --replay only
        {"--replay", "r.txt", "--speed", "5"},
        {"--replay", "r.txt", "--speed", "0"},
        // An empty folder would quietly mean the real store, or the default assets.
        {"--headless", "--data-dir", ""},
        {"--headless", "--assets", ""},
        {"--headless", "--script", ""},
    };
    for (const auto& args : bad) {
        EXPECT_NE(parseCommandLine(args).error, "") << args[0];
    }
}

TEST(Script, CommandsAreParsedInFrameOrder) {
    // Comment lines, blank lines and a comment after a command produce nothing, so these eleven
    // lines give nine commands.
    auto s = parseScript("# a drop\n"
                         "10 touch-down 375 160\n"
                         "12 touch-move 375.5 400   # drag\n"
                         "\n"
                         "14 touch-up 375.5 400\n"
                         "20 key back\n"
                         "20 host reward 50\n"
                         "21 host video-failed\n"
                         "30 screenshot a.png\n"
                         "31 dump d.json\n"
                         "40 quit\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 9u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::TouchDown);
    EXPECT_FLOAT_EQ(s.commands[1].x, 375.5f);
    // Index 4 is the second command of frame 20. Commands on the same frame keep the order of
    // their lines.
    EXPECT_EQ(s.commands[4].kind, ScriptCommand::Kind::HostReward);
    EXPECT_EQ(s.commands[4].amount, 50);
    EXPECT_EQ(s.commands[7].file, "d.json");
    EXPECT_EQ(s.commands[8].frame, 40);
}

TEST(Script, ABadLineNamesItsNumber) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1 tap 3 4\nx tap 1 2\n", "line 2"},
        {"1 tap 3\n", "line 1"},
        {"5 tap 3 4\n2 tap 1 1\n", "line 2"},
        {"1 key home\n", "line 1"},
        {"1 jump\n", "line 1"},
        {"1 host reward lots\n", "line 1"},
        // The largest long would overflow the frame after it; a billion frames is the limit.
        {"1 tap 3 4\n9223372036854775807 quit\n", "line 2"},
        {"1000000001 quit\n", "line 1"},
        {"1 tap 1e39 4\n", "line 1"},
        {"1 touch-move 3 -1e39\n", "line 1"},
        {"1 touch-down 10000001 4\n", "line 1"},
        {"1 tap 3 4\n2 touch-up nan 4\n", "line 2"},
    };
    for (const auto& [text, where] : cases) {
        auto s = parseScript(text);
        // rfind with position 0 matches only at the very start, so this is a prefix test and the
        // rest of the message is free to change.
        EXPECT_EQ(s.error.rfind(where, 0), 0u) << text << " -> " << s.error;
        // The good first line of a refused script must not come back either, or half a script
        // could be played.
        EXPECT_TRUE(s.commands.empty());
    }
}
