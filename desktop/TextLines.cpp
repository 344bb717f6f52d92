/*
 * Splits text into lines and lines into words; the lines are views into the caller's text, which
 * must outlive them, while the words are copies.
 */
#include "desktop/TextLines.h"

namespace slicefield {

bool TextLines::next(std::string_view& line) {
    // A closing '\n' adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    if (_done || _rest.empty()) return false;
    const std::size_t end = _rest.find('\n');
    if (end == std::string_view::npos) {
        line = _rest;
        _done = true;
        return true;
    }
    line = _rest.substr(0, end);
    _rest.remove_prefix(end + 1);
    return true;
}

namespace {
// Counting '\r' as blank keeps it off the last word of a CRLF line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
} // namespace

std::vector<std::string> firstWords(std::string_view line, std::size_t most) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (words.size() < most) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace slicefield
