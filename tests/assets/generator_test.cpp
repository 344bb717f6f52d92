// The generator gives the same bytes on every run, and refuses a call without an output folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/assets/AssetDir.h"

namespace fs = std::filesystem;

namespace {

std::string generator() { return std::string(SLICEFIELD_BINARY_DIR) + "/slicefield-assets"; }

// The shell's own output is thrown away and only the exit status is kept. A command ended by a
// signal has no exit status and gives -1, which matches neither the 0 nor the 2 expected below.
int run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(AssetGenerator, ASecondRunWritesTheSameBytes) {
    // The process id in the name keeps two test processes running at once out of each other's
    // folder.
    const fs::path fresh = fs::temp_directory_path() / ("slicefield-assets-rerun-" + std::to_string(::getpid()));
    fs::remove_all(fresh);
    ASSERT_EQ(run(generator() + " " + fresh.string()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), fresh);
        const fs::path built = fs::path(SLICEFIELD_TEST_ASSET_DIR) / relative;
        ASSERT_TRUE(fs::exists(built)) << relative << " was not in the build's assets";
        EXPECT_TRUE(slurp(entry.path()) == slurp(built)) << relative << " differs between two runs";
        ++files;
    }
    // Without this count an empty output folder would pass, because the loop above would have
    // compared nothing.
    EXPECT_GT(files, 40);
    fs::remove_all(fresh);
}

TEST(AssetGenerator, RefusesToRunWithoutAnOutputFolder) {
    EXPECT_EQ(run(generator()), 2);
    // A flag alone must not be taken for the output folder.
    EXPECT_EQ(run(generator() + " --review"), 2);
}
