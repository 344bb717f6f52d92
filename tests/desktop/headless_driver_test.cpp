// The headless driver as a bug report or a test uses it: the real program, run as a process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kProgram = SLICEFIELD_BINARY_DIR "/slicefield";

class HeadlessDriver : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("slicefield-driver-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string path(const std::string& name) const { return (_dir / name).string(); }

    // Runs the program with the arguments (the data directory is the test's own); returns the
    // exit status and keeps what it wrote to stderr.
    int run(const std::string& args) {
        std::string cmd = kProgram + " --headless --quiet --data-dir " + path("data") + " " + args + " 2>" +
                          path("stderr.txt") + " >/dev/null";
        int status = std::system(cmd.c_str());
        _stderr = read(path("stderr.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void writeScript(const std::string& name, const std::string& text) { std::ofstream(path(name)) << text; }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path _dir;
    std::string _stderr;
};

TEST_F(HeadlessDriver, WritesTheScreenshotAndTheDumpItWasAskedFor) {
    ASSERT_EQ(run("--frames 120 --screenshot-at 60:" + path("shot.png") + " --dump " + path("state.json")), 0)
        << _stderr;
    std::string png = read(path("shot.png"));
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    std::string dump = read(path("state.json"));
    EXPECT_NE(dump.find("\"frame\": 120"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"visible\""), std::string::npos);
    EXPECT_NE(dump.find("\"store\""), std::string::npos);
}

TEST_F(HeadlessDriver, TheSameSeedAndScriptGiveTheSameDumpByteForByte) {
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
    fs::remove_all(path("data"));
    ASSERT_EQ(run("--seed 11 --start classic --script " + path("drop.txt") + " --dump " + path("b.json")), 0)
        << _stderr;
    std::string a = read(path("a.json")), b = read(path("b.json"));
    EXPECT_NE(a.find("\"scene\": \"ClassicGame\""), std::string::npos) << a;
    EXPECT_NE(a.find("\"paused\": true"), std::string::npos) << "the back key paused the game";
    EXPECT_EQ(a, b);
    EXPECT_FALSE(read(path("mid.json")).empty()) << "a dump asked for by the script";
}

TEST_F(HeadlessDriver, ABadScriptLineIsNamedAndStopsTheRun) {
    writeScript("bad.txt", "10 tap 100 100\n12 tap 100\n");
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

} // namespace
