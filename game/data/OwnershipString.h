#pragma once
// Which ball skins and slicers the player owns, as stored: one token per item in item order,
// each the item's state as a decimal number followed by "A" ("1" owned, "0" not), e.g.
// "1A0A0A". Item 0 is owned from the start.
#include <string>
#include <vector>

// The first-launch string for count items: item 0 owned, the rest not.
std::string defaultOwnershipString(int count);
// Splits at every "A" (empty pieces skipped) and reads each piece as an integer; a piece that
// is not a number reads as 0 (not owned). An empty string yields no items.
std::vector<int> parseOwnershipString(const std::string& data);
std::string buildOwnershipString(const std::vector<int>& states);
