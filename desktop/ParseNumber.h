#pragma once
// Whole-string number parsing for flags and script lines: "12x" or "" is no number.
#include <string>

namespace slicefield {

bool parseLong(const std::string& s, long& out);
// Finite values only.
bool parseFloat(const std::string& s, double& out);

} // namespace slicefield
