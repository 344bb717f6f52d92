#pragma once
// Reading a script's text in place: its lines one at a time and the first few words of a
// line, so that a large or hostile file costs little more than its own text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slicefield {

class TextLines {
public:
    explicit TextLines(std::string_view text) : _rest(text) {}
    // The next line, without its '\n'; false after the last one.
    bool next(std::string_view& line);

private:
    std::string_view _rest;
    bool _done = false;
};

// The words of a line (split at blanks), at most `most` of them: a line with more words
// answers `most` words, which is enough to tell it has too many.
std::vector<std::string> firstWords(std::string_view line, std::size_t most);

} // namespace slicefield
