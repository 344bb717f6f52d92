/*
 * Walks the text with two alternating searches, one for the start of a piece and one for the
 * delimiter that ends it.
 */
#include "game/common/StrSplit.h"

namespace Common {

std::vector<std::string> strSplit(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    std::size_t start = text.find_first_not_of(delimiters);
    // "A12AA3" cut at "A": start 1 and end 3 give "12", the next start skips to 5, and with no
    // further end "3" is the last piece.
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(delimiters, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

} // namespace Common
