/*
 * Converts item states to their stored text and back; a built string parses to the same list,
 * because a separator follows each state.
 */
#include "game/data/OwnershipString.h"

#include <charconv>

std::string defaultOwnershipString(int count) {
    std::vector<int> states(count > 0 ? count : 0, 0);
    if (!states.empty()) states[0] = 1;
    return buildOwnershipString(states);
}

std::vector<int> parseOwnershipString(const std::string& data) {
    std::vector<int> states;
    std::size_t start = 0;
    while (start <= data.size()) {
        std::size_t end = data.find('A', start);
        if (end == std::string::npos) end = data.size();
        if (end > start) {
            int value = 0;
            const char* first = data.data() + start;
            const char* last = data.data() + end;
            auto [ptr, ec] = std::from_chars(first, last, value);
            // A piece must be a number to its last character: "1x" stops early and "99999999999"
            // overflows, so both store 0 and later items keep their index.
            if (ec != std::errc() || ptr != last) value = 0;
            states.push_back(value);
        }
        // After the last piece end equals the size, so start passes it and the loop ends.
        start = end + 1;
    }
    return states;
}

std::string buildOwnershipString(const std::vector<int>& states) {
    std::string out;
    for (int state : states) {
        out += std::to_string(state);
        out += 'A';
    }
    return out;
}
