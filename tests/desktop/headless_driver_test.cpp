// The headless driver as a bug report or a test uses it: the real program, run as a process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;

// Builds on ProgramRun, which supplies the paths, the run itself and the reading of results. Each
// run replaces _stderr, so a test must check it before it starts the program again.
class HeadlessDriver : public ProgramRun {
protected:
    HeadlessDriver() : ProgramRun("driver") {}

    // Runs the program with the arguments (the data directory is the test's own); returns the
    // exit status and keeps what it wrote to stderr.
    int run(const std::string& args) {
        const int status = runProgram(args);
        _stderr = readText("stderr.txt");
        return status;
    }

    // The stream is a temporary that closes at the end of the statement, so the text is fully on
    // disk before the program is started.
    void writeScript(const std::string& name, const std::string& text) { std::ofstream(path(name)) << text; }

    static std::string read(const std::string& file) { return readFile(file); }

    std::string _stderr;
};

TEST_F(HeadlessDriver, WritesTheScreenshotAndTheDumpItWasAskedFor) {
    ASSERT_EQ(run("--frames 120 --screenshot-at 60:" + path("shot.png") + " --dump " + path("state.json")), 0)
        << _stderr;
    std::string png = read(path("shot.png"));
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with an 8-byte signature whose first byte is 0x89, so the letters are at
    // offsets 1 to 3.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    std::string dump = read(path("state.json"));
    EXPECT_NE(dump.find("\"frame\": 120"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"visible\""), std::string::npos);
    EXPECT_NE(dump.find("\"store\""), std::string::npos);
}

TEST_F(HeadlessDriver, TheSameSeedAndScriptGiveTheSameDumpByteForByte) {
    // There is no --frames in the runs below: the quit at frame 400 ends them. The dump in the
    // middle is taken at 330, thirty frames after the back key.
    writeScript("drop.txt",
                "# pick the slicer up, drag it onto the board and let go\n"
                "150 touch-down 375 167\n"
                "152 touch-move 375 400\n"
                "154 touch-move 300 600\n"
                "156 touch-up 300 600\n"
                "300 key back\n"
                "330 dump " + path("mid.json") + "\n"
                "400 quit\n");
    ASSERT_EQ(run("--seed 11 --start classic --script " + path("drop.txt") + " --dump " + path("a.json")), 0)
        << _stderr;
    // What the first run saved would be the starting state of the second and could change its
    // dump, so both must start without a data folder.
    fs::remove_all(path("data"));
    ASSERT_EQ(run("--seed 11 --start classic --script " + path("drop.txt") + " --dump " + path("b.json")), 0)
        << _stderr;
    std::string a = read(path("a.json")), b = read(path("b.json"));
    // Two runs that both ignored the script would also give equal dumps, so these checks first
    // show that the right scene was open and that the back key had its effect.
    EXPECT_NE(a.find("\"scene\": \"ClassicGame\""), std::string::npos) << a;
    EXPECT_NE(a.find("\"paused\": true"), std::string::npos) << "the back key paused the game";
    EXPECT_EQ(a, b);
    EXPECT_FALSE(read(path("mid.json")).empty()) << "a dump asked for by the script";
}

TEST_F(HeadlessDriver, ABadScriptLineIsNamedAndStopsTheRun) {
    writeScript("bad.txt", "10 tap 100 100\n12 tap 100\n");
    // Bad input of every kind tested here ends with status 2, while a normal run ends with 0.
    EXPECT_EQ(run("--script " + path("bad.txt")), 2);
    EXPECT_NE(_stderr.find("line 2"), std::string::npos) << _stderr;
}

TEST_F(HeadlessDriver, AnUnknownFlagPrintsTheUsage) {
    EXPECT_EQ(run("--frames 5 --wobble"), 2);
    EXPECT_NE(_stderr.find("unknown flag '--wobble'"), std::string::npos) << _stderr;
    EXPECT_NE(_stderr.find("usage: slicefield"), std::string::npos);
}

TEST_F(HeadlessDriver, AMissingScriptFileIsAClearError) {
    EXPECT_EQ(run("--script " + path("nowhere.txt")), 2);
    EXPECT_NE(_stderr.find("cannot read the script"), std::string::npos) << _stderr;
}

TEST_F(HeadlessDriver, EmptyFolderFlagsAndAFolderGivenAsTheScriptAreUsageErrors) {
    // The folder has to exist, so that the message is about a folder and not about a script that
    // cannot be read.
    fs::create_directories(path("folder"));
    struct Case {
        std::string args, says;
    };
    // A pair of single quotes is how a shell is given an empty argument. The flag then has a
    // value, but an empty one, which must be refused and not replaced by a default.
    const Case cases[] = {
        {"--data-dir '' --frames 5", "--data-dir needs a folder"},
        {"--assets '' --frames 5", "--assets needs a folder"},
        {"--script " + path("folder"), "is a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args;
        EXPECT_NE(_stderr.find(c.says), std::string::npos) << c.args << ": " << _stderr;
    }
}

// Only a regular file is read as a script (and so as a replay): a pipe with no writer would block the
// start for ever, a device would be read until memory ran out, and a file past the limit is
// refused with its size before any of it is read.
TEST_F(HeadlessDriver, AScriptOrReplayThatIsNoPlainFileOrTooLargeIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    { std::ofstream(path("huge.txt")) << "10 tap 1 2\n"; }
    fs::resize_file(path("huge.txt"), (64u << 20) + 1);  // sparse: no disk is used
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--script " + path("pipe"), "is not a regular file"},
        {"--script /dev/zero", "is not a regular file"},
        {"--script " + path("huge.txt"), "is 67108865 bytes; a script may be at most 67108864"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args;
        EXPECT_NE(_stderr.find(c.says), std::string::npos) << c.args << ": " << _stderr;
    }
}

// A data folder that cannot be used (a loop of links, a path through a file) and a leaderboard
// file that is a folder: the game still starts, plays and ends normally, on memory.
TEST_F(HeadlessDriver, AnUnusableDataFolderOrLeaderboardFileIsNeverFatal) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& data);
    };
    const Case cases[] = {
        {"a loop of links", [](const fs::path& data) { fs::create_directory_symlink(data, data); }},
        {"a path through a file",
         [](const fs::path& data) {
             // This file lies beside the data folder, so the clearing of "data" in the loop does
             // not reach it and the case clears it itself. The link then leads through a plain
             // file and cannot be resolved.
             fs::remove_all(data.parent_path() / "file");
             std::ofstream(data.parent_path() / "file") << "x";
             fs::create_directory_symlink(data.parent_path() / "file" / "data", data);
         }},
        {"a folder named like the leaderboard",
         [](const fs::path& data) { fs::create_directories(data / "leaderboard.json" / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and does not follow it, so a looping link from the case
        // before is cleared as well.
        fs::remove_all(path("data"));
        c.make(path("data"));
        EXPECT_EQ(run("--start classic --frames 120 --dump " + path("end.json")), 0) << _stderr;
        // A dump without a "scene" entry gives the empty default and fails the comparison.
        // Reaching ClassicGame shows that the game really started and did not merely exit with 0.
        EXPECT_EQ(dump("end.json").value("scene", ""), "ClassicGame");
    }
}

} // namespace
