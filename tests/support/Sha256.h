#pragma once
// SHA-256 of a text, as lowercase hex: what `sha256sum` prints, so a figure quoted in the README
// can be checked by hand with public tools.
#include <string>

namespace testing_support {

std::string sha256Hex(const std::string& bytes);

} // namespace testing_support
