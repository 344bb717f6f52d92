// A replay run headless: its header sets up the run unless the command line says otherwise, it
// starts from the store it carries, and a replay that cannot be trusted never starts at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;

class ReplayHeadless : public ProgramRun {
protected:
    ReplayHeadless() : ProgramRun("replay") {}
};

const std::string kHeader = "# slicefield replay 1\n# seed 14\n# size 810x1080\n# lang zh\n# start classic\n";
// The number after "begin" is the count of entries before the end line, here three.
const std::string kStore =
    "# store begin 3\n# store {\"coin\":345}\n# store {\"isExist\":true}\n# store {\"firstGame\":false}\n# store end\n";

TEST_F(ReplayHeadless, TheRecordedSeedSizeLanguageAndStartAreUsedUnlessGivenOnTheCommandLine) {
    struct Case {
        std::string args;
        int language;
        std::vector<double> frame;
        std::string scene;
    };
    // Language 0 goes with zh and 1 with en. The last case overrides the size alone: --ratio 2
    // gives a height twice the width, 405 by 810, instead of the header's 810x1080, while language
    // and start still come from the header.
    const std::vector<Case> cases = {
        {"", 0, {810, 1080}, "ClassicGame"},
        {"--lang en --size 405x720 --start menu", 1, {405, 720}, "MainGameScene"},
        {"--ratio 2", 0, {405, 810}, "ClassicGame"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(runScript(kHeader + kStore + "120 quit\n", c.args + " --dump " + path("d.json")), 0)
            << c.args << readText("stderr.txt");
        const nlohmann::json d = dump("d.json");
        EXPECT_EQ(d["store"]["language"], c.language) << c.args;
        EXPECT_EQ(d["frameSize"], nlohmann::json(c.frame)) << c.args;
        EXPECT_EQ(d["scene"], c.scene) << c.args;
        EXPECT_EQ(d["store"]["coin"], 345) << "the recorded store: " << c.args;
    }
    EXPECT_FALSE(fs::exists(path("data"))) << "a replay never opens the player's store";

    // The recorded seed is the run's seed: the same as --seed on a plain script from the same store.
    const std::string input = "150 touch-down 375 167\n154 touch-move 300 600\n156 touch-up 300 600\n400 quit\n";
    // With no size, language or store recorded, this run and the plain one differ only in whether
    // the seed and the start come from the header or from the command line.
    ASSERT_EQ(runScript("# slicefield replay 1\n# seed 14\n# start classic\n" + input, "--dump " + path("replay.json")), 0);
    ASSERT_EQ(runScript(input, "--seed 14 --start classic --dump " + path("plain.json")), 0);
    ASSERT_EQ(runScript("# slicefield replay 1\n# seed 14\n# start classic\n" + input, "--seed 15 --dump " + path("other.json")), 0);
    EXPECT_EQ(readText("replay.json"), readText("plain.json"));
    // Also gives the equality above its weight: if the seed had no effect on the dump, the two
    // would match whatever was recorded.
    EXPECT_NE(readText("replay.json"), readText("other.json")) << "--seed wins over the recorded one";
}

TEST_F(ReplayHeadless, AReplayThatCannotBeTrustedGivesAClearErrorAndNoRun) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"# slicefield replay 7\n" + kStore + "120 quit\n", "line 1: replay version 7 is not one this program reads"},
        {kHeader + "# store begin 2\n# store {\"coin\":345}\n# store end\n120 quit\n", "line 8: damaged store section"},
        {kHeader + "# store begin 1\n# store {\"coin\":34\n# store end\n120 quit\n", "line 7: damaged store section"},
        {kHeader + kStore + "60 dump " + "/tmp/elsewhere.json\n120 quit\n", "line 11: a replay holds input only"},
    };
    for (const auto& [script, error] : cases) {
        EXPECT_EQ(runScript(script, "--dump " + path("d.json")), 2) << script;
        EXPECT_NE(readText("stderr.txt").find(error), std::string::npos) << readText("stderr.txt");
        EXPECT_FALSE(fs::exists(path("d.json"))) << "not half a run: " << error;
        EXPECT_FALSE(fs::exists(path("data")));
    }
}

} // namespace
