#pragma once
// Where the build put the generated assets, and small readers for what the tests check there.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace asset_tests {

inline std::string assetPath(std::string_view name) {
    return std::string(SLICEFIELD_TEST_ASSET_DIR) + "/" + std::string(name);
}

inline std::optional<std::string> readAsset(std::string_view name) {
    std::ifstream f(assetPath(name), std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace asset_tests
