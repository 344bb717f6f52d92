// The scripts and the page learn the modes and the languages from the program itself: the
// lists it prints are the ones its flags take, and a platform's language picks the language the
// game speaks, English when it speaks none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

class TableFlags : public testing_support::ProgramRun {
protected:
    TableFlags() : ProgramRun("tables") {}

    // What the program prints on stdout for the flag.
    std::string printed(const std::string& flag) {
        const std::string cmd = std::string(SLICEFIELD_EMULATOR) + " " + SLICEFIELD_BINARY_DIR + "/slicefield " + flag + " >" +
                                path("out.txt") + " 2>" + path("stderr.txt");
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return readText("out.txt");
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }

    int storedLanguageAfter(const std::string& args) {
        EXPECT_EQ(runProgram(args + " --start menu --frames 30 --dump " + path("end.json")), 0) << readText("stderr.txt");
        return dump("end.json")["store"].value("language", -1);
    }
};

TEST_F(TableFlags, TheModesAreListedInTheCarouselsOrderAndEachOneStarts) {
    const std::vector<std::string> modes = lines(printed("--list-modes"));
    EXPECT_EQ(modes, (std::vector<std::string>{"classic", "tensec", "justthree", "trio"}));
    // The codes the store keeps are the carousel's order too.
    for (std::size_t code = 0; code < modes.size(); ++code) {
        const std::string& mode = modes[code];
        ASSERT_EQ(runProgram("--start " + mode + " --frames 60 --dump " + path(mode + ".json")), 0) << mode;
        EXPECT_EQ(dump(mode + ".json")["screen"].value("current", -1), static_cast<int>(code)) << mode;
    }
}

TEST_F(TableFlags, EveryListedLanguageIsOneLangTakesAndSetsTheStore) {
    const std::vector<std::string> codes = lines(printed("--list-languages"));
    ASSERT_EQ(codes, (std::vector<std::string>{"en", "zh"}));
    EXPECT_EQ(storedLanguageAfter("--lang en"), 1);
    EXPECT_EQ(storedLanguageAfter("--lang zh"), 0);
}

TEST_F(TableFlags, APlatformsLanguageChoosesChineseOrFallsBackToEnglish) {
    EXPECT_EQ(storedLanguageAfter("--locale zh-TW"), 0);
    EXPECT_EQ(storedLanguageAfter("--locale ZH"), 0);
    EXPECT_EQ(storedLanguageAfter("--locale fr-FR"), 1);
    EXPECT_EQ(storedLanguageAfter("--locale zhx"), 1);  // another language that starts with the letters
}

} // namespace
