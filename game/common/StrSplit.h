#pragma once
// Cutting a text into pieces at a set of delimiter characters, as the shop reads its stored
// ownership strings ("1A0A0A" at "A").
#include <string>
#include <vector>

namespace Common {

// The pieces of `text` between the characters of `delimiters`, in order. A run of delimiters
// counts as one cut and no piece is empty: "1A0A" gives "1" and "0", "AA1" gives "1", and an
// empty text gives nothing. An empty delimiter set gives the whole text as one piece.
std::vector<std::string> strSplit(const std::string& text, const std::string& delimiters);

} // namespace Common
