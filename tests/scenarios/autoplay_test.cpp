// The autoplayer run by the real program, headless and seeded: it plays a Classic game through
// the player's touches past level 30 with every invariant holding, reports it, and the exit
// status says whether the invariants held.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "tests/support/ProgramRun.h"

namespace {

class Autoplay : public testing_support::ProgramRun {
protected:
    Autoplay() : ProgramRun("autoplay") {}
    // Runs the program on a fresh data directory with its report kept in "out.txt".
    int autoplay(const std::string& args) {
        std::filesystem::remove_all(path("data"));
        // A cross build's slicefield runs through the emulator (SLICEFIELD_EMULATOR is empty natively).
        const std::string cmd = std::string(SLICEFIELD_EMULATOR) + " " + SLICEFIELD_BINARY_DIR +
                                "/slicefield --headless --quiet --data-dir " + path("data") + " " + args + " >" + path("out.txt") + " 2>/dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Autoplay, AClassicGamePlaysPastLevelThirtyWithEveryInvariantHeld) {
    ASSERT_EQ(autoplay("--autoplay --games 1 --seed 4 --start classic"), 0) << readText("out.txt");
    const std::string out = readText("out.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("game 1 classic: level (\\d+), cuts (\\d+)"))) << out;
    EXPECT_GE(std::stoi(m[1]), 30) << out;
    EXPECT_GT(std::stoi(m[2]), 30) << out;
    EXPECT_NE(out.find("invariants held"), std::string::npos) << out;
}

TEST_F(Autoplay, EveryModePlaysAGameToItsEnd) {
    for (const char* mode : {"tensec", "justthree", "trio"}) {
        ASSERT_EQ(autoplay(std::string("--autoplay --games 1 --seed 2 --start ") + mode), 0) << mode << "\n" << readText("out.txt");
        EXPECT_NE(readText("out.txt").find(std::string("game 1 ") + mode + ": level "), std::string::npos) << readText("out.txt");
    }
}

} // namespace
