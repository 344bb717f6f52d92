/*
 * Turns a string into a number and refuses it when characters are left over.
 */
#include "desktop/ParseNumber.h"

#include <charconv>
#include <cmath>

namespace slicefield {

bool parseLong(const std::string& s, long& out) {
    // Takes no leading space or plus sign; "12x" is refused although out already holds 12.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool parseFloat(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

} // namespace slicefield
