/*
 * Assembles one shell command for the built program, waits for it to end, and leaves its results
 * as files in a folder that lasts as long as the test. Script, data directory, stderr text and
 * dumps all get their paths from the same helper, so a name given to the script is the name to
 * read back afterwards.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

void ProgramRun::SetUp() {
    // The process id and test name keep tests running in parallel apart; a leftover folder with
    // the same name is emptied first.
    _dir = fs::temp_directory_path() / ("slicefield-" + _kind + "-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
}

void ProgramRun::TearDown() { fs::remove_all(_dir); }

std::string ProgramRun::path(const std::string& name) const { return (_dir / name).string(); }

int ProgramRun::runProgram(const std::string& args) {
    // A cross build's slicefield runs through the emulator (SLICEFIELD_EMULATOR is empty natively).
    const std::string cmd = std::string(SLICEFIELD_EMULATOR) + " " + SLICEFIELD_BINARY_DIR +
                            "/slicefield --headless --quiet --data-dir " + path("data") + " " + args + " 2>" + path("stderr.txt") + " >/dev/null";
    const int status = std::system(cmd.c_str());
    // The status is the shell's, so a program it cannot find gives 127, not -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ProgramRun::runScript(const std::string& script, const std::string& args) {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(path("script.txt")) << script;
    return runProgram("--script " + path("script.txt") + " " + args);
}

std::string ProgramRun::readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json ProgramRun::dump(const std::string& name) const {
    std::ifstream in(path(name));
    if (!in) return nlohmann::json::object();
    // With exceptions off, malformed JSON comes back as a discarded value, distinct from the empty
    // object for a missing file.
    return nlohmann::json::parse(in, nullptr, false);
}

std::string ProgramRun::dumpAt(long frame, const std::string& name) const {
    return std::to_string(frame) + " dump " + path(name) + "\n";
}

} // namespace testing_support
