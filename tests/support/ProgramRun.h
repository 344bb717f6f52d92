#pragma once
// The real program run as a process, headless and quiet, the way a bug report or a test runs
// it: each test gets its own folder (removed afterwards) with its own data directory, what the
// program writes to stderr is kept in "stderr.txt", and a script and the dumps it asks for are
// files in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace testing_support {

class ProgramRun : public ::testing::Test {
protected:
    // `kind` names the test's folder beside the process and the test.
    explicit ProgramRun(std::string kind) : _kind(std::move(kind)) {}

    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const;

    // Runs the program with the arguments on the test's own data directory; answers the exit
    // status (-1 when it did not exit).
    int runProgram(const std::string& args);
    // The script written to "script.txt" and run with the arguments.
    int runScript(const std::string& script, const std::string& args);

    static std::string readFile(const std::string& file);
    std::string readText(const std::string& name) const { return readFile(path(name)); }
    // A dump the program wrote into the folder; an empty object when there is none.
    nlohmann::json dump(const std::string& name) const;
    // The script line that dumps into the folder at the frame.
    std::string dumpAt(long frame, const std::string& name) const;

private:
    std::string _kind;
    std::filesystem::path _dir;
};

} // namespace testing_support
